# Starts the program with no display (FALL=ohne_display), one that cannot be reached
# (FALL=unerreichbar) or a window system Qt does not know (FALL=unbekannt), and expects one
# clear line on stderr and a plain non-zero exit.
set(umgebung -u QT_QPA_PLATFORM DISPLAY=:987)
set(zeile "Keine grafische Anzeige erreichbar")
if(FALL STREQUAL "ohne_display")
  set(umgebung -u QT_QPA_PLATFORM -u DISPLAY)
elseif(FALL STREQUAL "unbekannt")
  # Named as the variable it came from, not as a missing display: the display is fine.
  set(umgebung QT_QPA_PLATFORM=nonsense DISPLAY=:987)
  set(zeile "QT_QPA_PLATFORM=nonsense nennt kein Fenstersystem")
endif()
execute_process(COMMAND env -u WAYLAND_DISPLAY ${umgebung} ${PROGRAMM}
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler TIMEOUT 20)
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
  message(FATAL_ERROR "expected a plain non-zero exit, got '${rc}'")
endif()
if(NOT aus STREQUAL "")
  message(FATAL_ERROR "expected nothing on stdout, got '${aus}'")
endif()
if(NOT fehler MATCHES "^cylindor: ${zeile}[^\n]*\n$")
  message(FATAL_ERROR "expected one line saying '${zeile}', got '${fehler}'")
endif()
