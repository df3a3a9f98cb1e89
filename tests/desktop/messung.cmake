# The window benchmark runs through, in its short form: its figures are not judged here (a
# benchmark, not a timed test), only that it measures at all.
add_test(NAME messung_kurz COMMAND bash ${CMAKE_SOURCE_DIR}/bench/fenster.sh ${CMAKE_BINARY_DIR} --kurz)
set_tests_properties(messung_kurz PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77
                     PASS_REGULAR_EXPRESSION "ganz gemalt [0-9.]+ ms.*Drehungen.*Leerlauf")
