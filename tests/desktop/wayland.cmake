# The program on a Wayland compositor (weston, headless, with XWayland) that the test starts
# itself: which platform it takes, titles, owners, title-bar buttons, keys, and at a scale of 2
# the sharpness of its pictures on screenshots, which take seconds each on a busy machine.
add_test(NAME wayland COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wayland.sh $<TARGET_FILE:cylindor>)
set_tests_properties(wayland PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
