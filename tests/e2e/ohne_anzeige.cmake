# Starts the program with no display (FALL=ohne_display) or one that cannot be reached
# (FALL=unerreichbar) and expects one clear line on stderr and a plain non-zero exit.
if(FALL STREQUAL "ohne_display")
  set(umgebung -u DISPLAY)
else()
  set(umgebung DISPLAY=:987)
endif()
execute_process(COMMAND env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${umgebung} ${PROGRAMM}
                RESULT_VARIABLE rc OUTPUT_VARIABLE aus ERROR_VARIABLE fehler TIMEOUT 20)
if(NOT rc MATCHES "^[0-9]+$" OR rc EQUAL 0)
  message(FATAL_ERROR "expected a plain non-zero exit, got '${rc}'")
endif()
if(NOT aus STREQUAL "")
  message(FATAL_ERROR "expected nothing on stdout, got '${aus}'")
endif()
if(NOT fehler MATCHES "^cylindor: Keine grafische Anzeige erreichbar[^\n]*\n$")
  message(FATAL_ERROR "expected one line saying there is no display, got '${fehler}'")
endif()
