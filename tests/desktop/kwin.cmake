# The program through XWayland on KWin (--virtual, as in a Plasma session), three starts in one
# KWin session: the capital dialog and every later window mapped without interruption, centred
# over the table with the keyboard, the capital taken. Skipped where KWin is not installed
# (the test command installs it: KWin 5.27 on Debian 12, KWin 6 in the Debian 13 stage).
add_test(NAME kwin_1 COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/kwin.sh $<TARGET_FILE:cylindor> 1 3)
set_tests_properties(kwin_1 PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
