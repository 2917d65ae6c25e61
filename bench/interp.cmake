# The interpreter on a generated straight-line macro, against the same
# program in Lua 5.4 (run through lua5.4).
add_executable(interp_bench ${CMAKE_CURRENT_LIST_DIR}/interp/InterpBench.cpp)
target_link_libraries(interp_bench PRIVATE engine_interp)
