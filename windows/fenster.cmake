# The five windows and their small controls.
add_library(cylindor_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Rouletterad.cpp ${CMAKE_CURRENT_LIST_DIR}/U_Rouletterad.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit2.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit3.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit3.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit4.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit4.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit5.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit5.h
  ${CMAKE_CURRENT_LIST_DIR}/notizfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/notizfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/bausteine.cpp ${CMAKE_CURRENT_LIST_DIR}/bausteine.h
  ${CMAKE_CURRENT_LIST_DIR}/spinedit.cpp ${CMAKE_CURRENT_LIST_DIR}/spinedit.h
  ${CMAKE_CURRENT_LIST_DIR}/stil.cpp ${CMAKE_CURRENT_LIST_DIR}/stil.h
  ${CMAKE_CURRENT_LIST_DIR}/programm.cpp ${CMAKE_CURRENT_LIST_DIR}/programm.h
  ${CMAKE_CURRENT_LIST_DIR}/fenstersystem.cpp ${CMAKE_CURRENT_LIST_DIR}/fenstersystem.h
  ${CMAKE_CURRENT_LIST_DIR}/halten.cpp ${CMAKE_CURRENT_LIST_DIR}/halten.h
  ${CMAKE_CURRENT_LIST_DIR}/tischtastatur.cpp ${CMAKE_CURRENT_LIST_DIR}/tischtastatur.h
  ${CMAKE_CURRENT_LIST_DIR}/zugang.cpp ${CMAKE_CURRENT_LIST_DIR}/zugang.h
)
target_include_directories(cylindor_windows PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(cylindor_windows PUBLIC cylindor_game cylindor_platform Qt6::Widgets)
# X11: to tell the window manager an empty title where Qt would put the program's name.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
  pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb)
endif()
if(XCB_FOUND)
  target_link_libraries(cylindor_windows PRIVATE PkgConfig::XCB)
  target_compile_definitions(cylindor_windows PRIVATE CYLINDOR_XCB)
endif()
target_link_libraries(cylindor_windows PUBLIC cylindor_assets)
