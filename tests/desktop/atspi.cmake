# The game read by a screen reader's way: the real program under Xvfb, its own D-Bus session
# and AT-SPI bus, keys typed by xdotool, everything read back through AT-SPI (pyatspi).
add_test(NAME atspi_bildschirmleser
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/atspi.sh $<TARGET_FILE:cylindor>)
set_tests_properties(atspi_bildschirmleser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
