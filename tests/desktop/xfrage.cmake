# The start's question to the X server and Qt's connection after it, on an X server that resets
# when its last client goes.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XFRAGE_XCB QUIET IMPORTED_TARGET xcb)
if(XFRAGE_XCB_FOUND)
  cylindor_test(tst_xfrage OHNE_EINTRAG SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_xfrage.cpp
                LIBS cylindor_testsupport PkgConfig::XFRAGE_XCB)
  add_test(NAME xfrage COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/einfuegen.sh $<TARGET_FILE:tst_xfrage>)
  set_tests_properties(xfrage PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endif()
