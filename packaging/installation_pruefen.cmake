# Installs the build into a scratch DESTDIR and checks that a desktop finds the game there:
# the binary the menu entry starts, every icon size the menu entry names, and AppStream data
# that points at exactly this menu entry and binary.
#
#   cmake -DBUILD_DIR=.. -DZIEL=.. -DPREFIX=/usr -DBINDIR=bin -DDATADIR=share -DAPP_ID=..
#         -DICON_SIZES="16;32" -P installation_pruefen.cmake

foreach(pflicht IN ITEMS BUILD_DIR ZIEL PREFIX BINDIR DATADIR APP_ID ICON_SIZES)
  if(NOT DEFINED ${pflicht} OR "${${pflicht}}" STREQUAL "")
    message(FATAL_ERROR "installation_pruefen.cmake needs -D${pflicht}=...")
  endif()
endforeach()

set(fehler "")
macro(fehler_melden text)
  list(APPEND fehler "${text}")
endmacro()

file(REMOVE_RECURSE "${ZIEL}")
set(ENV{DESTDIR} "${ZIEL}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${ausgabe}")
endif()

set(wurzel "${ZIEL}${PREFIX}")

# Every file must land below the prefix, or `--prefix ~/.local` would write into the system.
file(GLOB_RECURSE alle LIST_DIRECTORIES false "${ZIEL}/*")
foreach(datei IN LISTS alle)
  string(FIND "${datei}" "${wurzel}/" pos)
  if(NOT pos EQUAL 0)
    fehler_melden("installed outside the prefix: ${datei}")
  endif()
endforeach()

# Reads KEY= from the [Desktop Entry] group.
function(desktop_wert inhalt schluessel ergebnis)
  string(REGEX MATCH "\n${schluessel}=([^\n]*)" treffer "\n${inhalt}")
  set(${ergebnis} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# ---- menu entry ----
set(desktop "${wurzel}/${DATADIR}/applications/${APP_ID}.desktop")
set(exec_name "")
set(icon_name "")
if(NOT EXISTS "${desktop}")
  fehler_melden("menu entry missing: ${desktop}")
else()
  file(READ "${desktop}" inhalt)
  desktop_wert("${inhalt}" Exec exec_zeile)
  desktop_wert("${inhalt}" Icon icon_name)
  string(REGEX REPLACE " .*" "" exec_name "${exec_zeile}")
  if(exec_name STREQUAL "" OR exec_name MATCHES "/")
    fehler_melden("Exec= must name the binary on PATH, found '${exec_zeile}'")
  endif()
  if(NOT icon_name STREQUAL APP_ID)
    fehler_melden("Icon= is '${icon_name}', the installed icons are named ${APP_ID}")
  endif()
endif()

# ---- binary ----
set(binary "${wurzel}/${BINDIR}/${exec_name}")
if(exec_name STREQUAL "" OR NOT EXISTS "${binary}")
  fehler_melden("the binary the menu entry starts is not installed: ${BINDIR}/${exec_name}")
else()
  file(READ "${binary}" kopf LIMIT 4 HEX)
  if(NOT kopf STREQUAL "7f454c46")
    fehler_melden("${binary} is no ELF executable")
  endif()
  execute_process(COMMAND test -x "${binary}" RESULT_VARIABLE ausfuehrbar)
  if(NOT ausfuehrbar EQUAL 0)
    fehler_melden("${binary} is not executable")
  endif()
endif()

# ---- icons: present, PNG, and as large as the folder they sit in ----
foreach(groesse IN LISTS ICON_SIZES)
  set(icon "${wurzel}/${DATADIR}/icons/hicolor/${groesse}x${groesse}/apps/${APP_ID}.png")
  if(NOT EXISTS "${icon}")
    fehler_melden("icon missing: ${groesse}x${groesse} (assets/bilder/icon-${groesse}.png)")
    continue()
  endif()
  file(READ "${icon}" png LIMIT 24 HEX)
  string(SUBSTRING "${png}" 0 16 signatur)
  if(NOT signatur STREQUAL "89504e470d0a1a0a")
    fehler_melden("${icon} is no PNG")
    continue()
  endif()
  # IHDR: width and height as 32-bit big-endian numbers at bytes 16 and 20.
  string(SUBSTRING "${png}" 32 8 breite_hex)
  string(SUBSTRING "${png}" 40 8 hoehe_hex)
  math(EXPR breite "0x${breite_hex}")
  math(EXPR hoehe "0x${hoehe_hex}")
  if(NOT breite EQUAL groesse OR NOT hoehe EQUAL groesse)
    fehler_melden("icon in ${groesse}x${groesse}/ is ${breite}x${hoehe}")
  endif()
endforeach()

# ---- AppStream ----
set(metainfo "${wurzel}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
if(NOT EXISTS "${metainfo}")
  fehler_melden("AppStream metainfo missing: ${metainfo}")
else()
  file(READ "${metainfo}" xml)
  string(REGEX MATCH "<id>([^<]*)</id>" treffer "${xml}")
  if(NOT CMAKE_MATCH_1 STREQUAL APP_ID)
    fehler_melden("metainfo <id> is '${CMAKE_MATCH_1}', its file is named for ${APP_ID}")
  endif()
  string(REGEX MATCH "<launchable type=\"desktop-id\">([^<]*)</launchable>" treffer "${xml}")
  if(NOT CMAKE_MATCH_1 STREQUAL "${APP_ID}.desktop")
    fehler_melden("metainfo launchable is '${CMAKE_MATCH_1}', the menu entry is ${APP_ID}.desktop")
  endif()
  string(REGEX MATCH "<binary>([^<]*)</binary>" treffer "${xml}")
  if(NOT CMAKE_MATCH_1 STREQUAL exec_name)
    fehler_melden("metainfo provides binary '${CMAKE_MATCH_1}', the menu entry starts '${exec_name}'")
  endif()
endif()

if(fehler)
  list(JOIN fehler "\n  " text)
  message(FATAL_ERROR "installation is incomplete (left in ${ZIEL} to look at):\n  ${text}")
endif()
file(REMOVE_RECURSE "${ZIEL}")
message(STATUS "installation complete")
