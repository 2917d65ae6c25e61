# save_bench: saving the 5,000-object house of compile_bench with its
# backups, against writing the same text to one file. Built, not run by CI.
if(NOT TARGET configurator_model)
  return()
endif()
add_executable(save_bench ${CMAKE_CURRENT_LIST_DIR}/save/SaveBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
target_link_libraries(save_bench PRIVATE configurator_model platform_scripted_port benchmark::benchmark)
