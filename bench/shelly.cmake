# ShellyLink end to end against mosquitto and plain XML-RPC calls, and a
# house of 128 paho-mqtt devices; built, not run by CI.
add_executable(shelly_bench ${CMAKE_CURRENT_LIST_DIR}/shelly/ShellyBench.cpp)
target_link_libraries(shelly_bench PRIVATE links_shelly xmlrpc Threads::Threads)
target_compile_definitions(shelly_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin" ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(shelly_bench ShellyLink)
