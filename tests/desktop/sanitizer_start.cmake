# The game itself under AddressSanitizer and UBSan: one short real start, with a capital, a
# spin and EXIT, on an X server of its own. Only the sanitizer build has it, so it runs once.
if(CYLINDOR_SANITIZE)
  add_test(NAME sanitizer_start
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sanitizer_start.sh $<TARGET_FILE:cylindor>
                   ${CMAKE_SOURCE_DIR}/tests/lsan.supp)
  set_tests_properties(sanitizer_start PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)
  cylindor_sanitizer(cylindor sanitizer_start)
endif()
