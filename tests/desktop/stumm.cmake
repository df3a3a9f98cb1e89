# The start beside a compositor or an X server that takes the connection and never answers:
# the program must start on the other within seconds, or end with a message when nothing answers.
add_test(NAME stumm COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/stumm.sh $<TARGET_FILE:cylindor>)
set_tests_properties(stumm PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
