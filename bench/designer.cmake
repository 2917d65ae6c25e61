# designer_bench: the view designer offscreen on a generated house of 5,000
# objects with 600 placed on one view. Built, not run by CI.
if(ORV_GUI)
  add_executable(designer_bench ${CMAKE_CURRENT_LIST_DIR}/designer/DesignerBench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
  target_link_libraries(designer_bench PRIVATE designer)
endif()
