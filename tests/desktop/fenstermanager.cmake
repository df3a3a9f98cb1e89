# The windows under a real window manager (openbox on an X server of its own): titles,
# which window each one belongs to, and that none falls behind the window it holds.
add_test(NAME fenstermanager
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fenstermanager.sh $<TARGET_FILE:cylindor>)
set_tests_properties(fenstermanager PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
