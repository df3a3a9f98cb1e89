# The program through XWayland on mutter (headless, as in a GNOME session) at scales 1.5 and 2,
# three starts in one mutter session each: the capital dialog and every later window mapped
# without interruption, centred over the table with the keyboard, the capital taken.
foreach(skala 1.5 2)
  add_test(NAME mutter_${skala} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mutter.sh $<TARGET_FILE:cylindor> ${skala} 3)
  set_tests_properties(mutter_${skala} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
endforeach()
