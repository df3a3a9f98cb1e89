# The amount's middle-button paste takes the X selection, which the offscreen window tests do
# not have: every way into the amount field once more, on an X server of its own.
add_test(NAME einsatzdialog_x11
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:tst_einsatzdialog> jederWeg)
set_tests_properties(einsatzdialog_x11 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 600)
