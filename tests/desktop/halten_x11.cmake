# What the windows plan for a desktop that grants no activation happens only with a window
# system: the modality test's part for it, on an X server of its own.
add_test(NAME halten_x11
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/einfuegen.sh $<TARGET_FILE:tst_modalitaet>
                 spaetesNeuabbildenTrifftNurSeinFenster)
set_tests_properties(halten_x11 PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
