# The five windows and their small controls.
add_library(cylindor_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/U_Rouletterad.cpp ${CMAKE_CURRENT_LIST_DIR}/U_Rouletterad.h
  ${CMAKE_CURRENT_LIST_DIR}/drehablauf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit2.h ${CMAKE_CURRENT_LIST_DIR}/chipwerte.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit3.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit3.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit4.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit4.h
  ${CMAKE_CURRENT_LIST_DIR}/Unit5.cpp ${CMAKE_CURRENT_LIST_DIR}/Unit5.h
  ${CMAKE_CURRENT_LIST_DIR}/notizfenster.cpp ${CMAKE_CURRENT_LIST_DIR}/notizfenster.h
  ${CMAKE_CURRENT_LIST_DIR}/bausteine.cpp ${CMAKE_CURRENT_LIST_DIR}/bausteine.h
  ${CMAKE_CURRENT_LIST_DIR}/spinedit.cpp ${CMAKE_CURRENT_LIST_DIR}/spinedit.h
  ${CMAKE_CURRENT_LIST_DIR}/stil.cpp ${CMAKE_CURRENT_LIST_DIR}/stil.h
  ${CMAKE_CURRENT_LIST_DIR}/programm.cpp ${CMAKE_CURRENT_LIST_DIR}/programm.h
  ${CMAKE_CURRENT_LIST_DIR}/klaenge.cpp ${CMAKE_CURRENT_LIST_DIR}/klaenge.h
  ${CMAKE_CURRENT_LIST_DIR}/fenstersystem.cpp ${CMAKE_CURRENT_LIST_DIR}/fenstersystem.h
  ${CMAKE_CURRENT_LIST_DIR}/halten.cpp ${CMAKE_CURRENT_LIST_DIR}/halten.h
  ${CMAKE_CURRENT_LIST_DIR}/tischtastatur.cpp ${CMAKE_CURRENT_LIST_DIR}/tischtastatur.h
  ${CMAKE_CURRENT_LIST_DIR}/zugang.cpp ${CMAKE_CURRENT_LIST_DIR}/zugang.h
)
target_include_directories(cylindor_windows PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(cylindor_windows PUBLIC cylindor_game cylindor_platform Qt6::Widgets PRIVATE Qt6::DBus)
# X11: to tell the window manager an empty title where Qt would put the program's name.
if(XCB_FOUND)
  target_link_libraries(cylindor_windows PRIVATE PkgConfig::XCB)
  target_compile_definitions(cylindor_windows PRIVATE CYLINDOR_XCB)
endif()
target_link_libraries(cylindor_windows PUBLIC cylindor_assets)
# Wayland: the same empty title, told to the window's xdg_toplevel, which only Qt's native
# interface hands out (Qt's private headers, from qt6-base-private-dev).
# The private headers stand beside the public ones, in a folder named after Qt's version.
get_target_property(_gui_kopfordner Qt6::Gui INTERFACE_INCLUDE_DIRECTORIES)
list(TRANSFORM _gui_kopfordner APPEND "/${Qt6Gui_VERSION}/QtGui")
find_file(CYLINDOR_QPA_KOPF qpa/qplatformnativeinterface.h PATHS ${_gui_kopfordner} NO_DEFAULT_PATH NO_CACHE)
if(WAYLAND_CLIENT_FOUND AND CYLINDOR_QPA_KOPF)
  target_link_libraries(cylindor_windows PRIVATE PkgConfig::WAYLAND_CLIENT Qt6::GuiPrivate)
  target_compile_definitions(cylindor_windows PRIVATE CYLINDOR_WAYLAND_TITEL)
else()
  message(STATUS "Wayland: windows without a title get Qt's stand-in (libwayland-dev or qt6-base-private-dev missing)")
endif()
