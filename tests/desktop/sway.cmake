# The program on sway (headless), natively and through XWayland: a click on the table leaves
# the window that holds it above it with the keyboard.
add_test(NAME sway COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sway.sh $<TARGET_FILE:cylindor>)
set_tests_properties(sway PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
