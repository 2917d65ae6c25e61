# Panorel's load of all objects against the bare command call, with the
# real engine; built, not run by CI.
add_executable(panorel_load_bench ${CMAKE_CURRENT_LIST_DIR}/panorel/PanorelLoadBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load/BenchProgram.cpp)
target_link_libraries(panorel_load_bench PRIVATE visuclient_core testsupport format)
target_compile_definitions(panorel_load_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(panorel_load_bench Taskrunner VELMLIB)

# panorel_view_bench: the all-objects view window offscreen against bare
# frames, and one update tick. Built, not run by CI.
if(ORV_GUI)
  add_executable(panorel_view_bench ${CMAKE_CURRENT_LIST_DIR}/panorel/PanorelViewBench.cpp)
  target_link_libraries(panorel_view_bench PRIVATE visuclient_ui)
endif()

# push_bench: pushed values from the real engine to the repaint of their
# element in Panorel's view window, against a bare receiver. Built, not run
# by CI.
if(ORV_GUI)
  add_executable(push_bench ${CMAKE_CURRENT_LIST_DIR}/panorel/PushBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/load/BenchProgram.cpp)
  target_link_libraries(push_bench PRIVATE visuclient_ui testsupport format xmlrpc)
  target_compile_definitions(push_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(push_bench Taskrunner VELMLIB)
endif()
