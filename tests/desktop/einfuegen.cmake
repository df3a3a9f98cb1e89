# The amount's middle-button paste takes the X selection, which the offscreen window tests do
# not have: every way into the amount field once more, on an X server of its own.
add_test(NAME einfuegen
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/einfuegen.sh $<TARGET_FILE:tst_einsatzdialog> jederWeg)
set_tests_properties(einfuegen PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
