# The program on X screens it may not draw on (every depth Xvfb offers) and with scale values
# from the environment and the desktop that would leave no window to play in.
add_test(NAME bildschirm COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/bildschirm.sh $<TARGET_FILE:cylindor>)
set_tests_properties(bildschirm PROPERTIES TIMEOUT 180 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
