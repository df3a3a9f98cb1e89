# The program on a Wayland compositor (weston, headless, with XWayland) that the test starts
# itself: which platform it takes, titles, owners, title-bar buttons, keys.
add_test(NAME wayland COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/wayland.sh $<TARGET_FILE:cylindor>)
set_tests_properties(wayland PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
