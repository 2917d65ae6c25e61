# shell_start_bench: Orvantium's start-up with a large last project against
# LoadProjectFile of it alone. Built, not run by CI.
if(NOT TARGET shell_main)
  return()
endif()
add_executable(shell_start_bench ${CMAKE_CURRENT_LIST_DIR}/shell/ShellStartBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
target_link_libraries(shell_start_bench PRIVATE shell_main platform_scripted_port)
target_compile_definitions(shell_start_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(shell_start_bench VELMLIB)

# shell_compile_bench: the compile command against the model's save of the
# compile copy plus OVCompile run directly. Built, not run by CI.
add_executable(shell_compile_bench ${CMAKE_CURRENT_LIST_DIR}/shell/ShellCompileBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
target_link_libraries(shell_compile_bench PRIVATE shell_app_core platform_scripted_port)
target_compile_definitions(shell_compile_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(shell_compile_bench OVCompile compiler_lang Taskrunner VELMLIB)
