# Two RandR monitors on X11 (Xorg's dummy driver, openbox): with the table on the second, every
# dialog, notice and the info window opens over it there.
add_test(NAME zwei_monitore COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zwei_monitore.sh $<TARGET_FILE:cylindor>)
set_tests_properties(zwei_monitore PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
