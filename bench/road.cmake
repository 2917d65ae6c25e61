# Device events through the running engine to a fake central and fake
# visualisation clients, against the bare call rate of the machine.
add_executable(road_bench ${CMAKE_CURRENT_LIST_DIR}/road/RoadBench.cpp
  ${CMAKE_SOURCE_DIR}/engine/taskrunner/tests/RoadHouse.cpp ${CMAKE_CURRENT_LIST_DIR}/BareCall.cpp)
target_link_libraries(road_bench PRIVATE engine_taskrunner format xmlrpc Threads::Threads)
