# Two outputs side by side on sway (headless), natively and through XWayland: with the table on
# the second, every dialog, notice and the info window opens over it there; and the same at a
# scale of 2, where the table must also stand centred on its output.
foreach(massstab 1 2)
  add_test(NAME zwei_ausgaben_${massstab}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/zwei_ausgaben.sh $<TARGET_FILE:cylindor> ${massstab})
  set_tests_properties(zwei_ausgaben_${massstab} PROPERTIES TIMEOUT 480 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
endforeach()
