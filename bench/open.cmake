# open_bench: opening a project of 5,000, 20,000 and 100,000 objects in
# Orvantium (start-up with the last project, main window and objects page
# shown) against the model's bare read of the file. Built, not run by CI.
if(NOT TARGET shell_main)
  return()
endif()
add_executable(open_bench ${CMAKE_CURRENT_LIST_DIR}/open/OpenBench.cpp)
target_link_libraries(open_bench PRIVATE shell_main platform_scripted_port)
target_compile_definitions(open_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(open_bench VELMLIB hardware_catalog_data)
