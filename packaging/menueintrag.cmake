# Part of `cmake --install` (see CMakeLists.txt): writes the menu entry QUELLE to ZIEL with
# Exec= and TryExec= naming PROGRAMM (relative to the install prefix) by its full path.

cmake_path(ABSOLUTE_PATH PROGRAMM BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
           OUTPUT_VARIABLE pfad)
# The desktop entry format would need escapes for these; no install prefix holds them.
if(pfad MATCHES "[\"`$\\\n]")
  message(FATAL_ERROR "menu entry: cannot name ${pfad} in Exec=")
endif()
# A path with blanks or other reserved characters is quoted in Exec= (not in TryExec=).
set(exec "${pfad}")
if(pfad MATCHES "[ \t'><~|&;*?#]")
  set(exec "\"${pfad}\"")
endif()

file(READ "${QUELLE}" inhalt)
string(REGEX REPLACE "\nExec=[^ \n]*" "\nExec=${exec}" inhalt "${inhalt}")
string(REGEX REPLACE "\nTryExec=[^\n]*" "\nTryExec=${pfad}" inhalt "${inhalt}")
string(FIND "${inhalt}" "\nExec=${exec}\n" gefunden)
if(gefunden EQUAL -1)
  message(FATAL_ERROR "menu entry: no Exec= line in ${QUELLE}")
endif()
file(WRITE "${ZIEL}" "${inhalt}")
