# ShellyLink end to end against mosquitto and plain XML-RPC calls; built, not run by CI.
add_executable(shelly_bench ${CMAKE_CURRENT_LIST_DIR}/shelly/ShellyBench.cpp)
target_link_libraries(shelly_bench PRIVATE links_shelly xmlrpc Threads::Threads)
target_compile_definitions(shelly_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(shelly_bench ShellyLink)
