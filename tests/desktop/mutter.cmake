# The program through XWayland on mutter (headless, as in a GNOME session) at scales 1.5 and 2,
# three starts in one mutter session each: the capital dialog and every later window mapped
# without interruption, centred over the table with the keyboard, the capital taken.
foreach(skala 1.5 2)
  add_test(NAME mutter_${skala} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/mutter.sh $<TARGET_FILE:cylindor> ${skala} 3)
  set_tests_properties(mutter_${skala} PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
endforeach()
# Natively on mutter (scale 1), three starts in one session: the capital dialog and every later
# window shown once, not hidden again, with the keyboard, the capital taken; followed through the
# program's accessibility tree (headless mutter has no window list to ask), keys through mutter's
# RemoteDesktop. No centring: natively mutter places.
add_test(NAME mutter_nativ COMMAND env WAY=native bash ${CMAKE_CURRENT_LIST_DIR}/mutter.sh $<TARGET_FILE:cylindor> 1 3)
set_tests_properties(mutter_nativ PROPERTIES TIMEOUT 240 SKIP_RETURN_CODE 77 RUN_SERIAL TRUE LABELS kompositor)
