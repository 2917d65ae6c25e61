# print_bench: the project printout of a large house to a PDF file against a
# bare QPainter drawing the same lines. Built, not run by CI.
if(NOT TARGET shell_print)
  return()
endif()
add_executable(print_bench ${CMAKE_CURRENT_LIST_DIR}/print/PrintBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
target_link_libraries(print_bench PRIVATE shell_print)
