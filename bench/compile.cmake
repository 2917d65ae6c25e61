# compile_bench: OVCompile on a generated house of German statements against
# reading and descrambling the same source. Built, not run by CI.
add_executable(compile_bench compile/CompileBench.cpp compile/BenchProject.cpp)
target_link_libraries(compile_bench PRIVATE format)
add_dependencies(compile_bench OVCompile compiler_lang)
target_compile_definitions(compile_bench PRIVATE
  ORV_OVCOMPILE="$<TARGET_FILE:OVCompile>"
  ORV_LANG_DIR="${ORV_LANG_DIR}")
