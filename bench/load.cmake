# Program-file load against read-and-descramble; built, not run by CI.
add_executable(load_bench ${CMAKE_CURRENT_LIST_DIR}/load/LoadBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/load/BenchProgram.cpp)
target_link_libraries(load_bench PRIVATE engine_program format)
