# The sounds as a player hears them: a real sound server with a null sink, its monitor
# recorded while the program plays a fixed evening, and the recording compared with the
# sound files. Once on PulseAudio, once on PipeWire through its pulse server, once on
# PulseAudio with both processor cores kept busy, and once with the server killed in the
# middle of a spin. Real time, so they run alone. Beside them, on both servers, that the game
# lets the sink suspend while it stands idle.
qt_add_executable(klangprobe ${CMAKE_CURRENT_LIST_DIR}/klangprobe.cpp)
target_link_libraries(klangprobe PRIVATE Qt6::Test cylindor_windows cylindor_testsupport)
target_include_directories(klangprobe PRIVATE ${CMAKE_SOURCE_DIR}/tests/game)

foreach(fall pulseaudio:folge pipewire:folge pulseaudio:folge:belastet pulseaudio:absturz pulseaudio:ruhe pipewire:ruhe)
  string(REPLACE ":" ";" teile ${fall})
  list(GET teile 0 server)
  list(GET teile 1 art)
  set(last "")
  set(name hoeren_${server}_${art})
  list(LENGTH teile anzahl)
  if(anzahl GREATER 2)
    list(GET teile 2 last)
    string(APPEND name _${last})
  endif()
  add_test(NAME ${name}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/hoeren.sh ${server} ${art} $<TARGET_FILE:klangprobe>
                   ${CMAKE_SOURCE_DIR}/assets/sounds ${last})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE TIMEOUT 180 SKIP_RETURN_CODE 77
                       LABELS realtime)
endforeach()
