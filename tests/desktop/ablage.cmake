# A paste from a program that holds the X clipboard and never answers does not stop the game,
# and one that answers is pasted; on an X server of its own, with an owner of our own making.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ABLAGE_XCB QUIET IMPORTED_TARGET xcb)
if(ABLAGE_XCB_FOUND)
  add_executable(ablage_eigner ${CMAKE_CURRENT_LIST_DIR}/ablage_eigner.cpp)
  target_link_libraries(ablage_eigner PRIVATE PkgConfig::ABLAGE_XCB)
  cylindor_test(tst_ablage OHNE_EINTRAG SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ablage.cpp
                LIBS cylindor_windows cylindor_testsupport)
  target_include_directories(tst_ablage PRIVATE ${CMAKE_SOURCE_DIR}/tests/windows)
  add_test(NAME ablage_ohne_antwort
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/einfuegen.sh $<TARGET_FILE:tst_ablage>)
  set_tests_properties(ablage_ohne_antwort PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
                       ENVIRONMENT "CYLINDOR_ABLAGE_EIGNER=$<TARGET_FILE:ablage_eigner>")
endif()
