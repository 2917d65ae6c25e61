# One device event to the screens: "event" into the running engine, the
# value push back at a signed-on visualisation client.
add_executable(road_bench ${CMAKE_CURRENT_LIST_DIR}/road/RoadBench.cpp)
target_link_libraries(road_bench PRIVATE engine_taskrunner benchmark::benchmark Threads::Threads)
