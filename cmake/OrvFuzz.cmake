# orv_add_fuzzer(NAME name SOURCES a.cpp ... LIBS lib ...)
# A libFuzzer program in ${CMAKE_BINARY_DIR}/fuzz, built only with
# -DORV_FUZZ=ON (clang), joining the target orv_fuzz. Each folder with fuzz
# targets lists them in fuzz/targets (seeds, length, options), from which
# scripts/fuzz runs them all side by side.
if(ORV_FUZZ)
  add_custom_target(orv_fuzz)
endif()

function(orv_add_fuzzer)
  if(NOT ORV_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${F_NAME} ${F_SOURCES})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(orv_fuzz ${F_NAME})
endfunction()
