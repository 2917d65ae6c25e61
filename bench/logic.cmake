# logic_bench: the condition and object statement dialogs, the reference
# search, the statement editor and the object editor on the large house of
# compile_bench, each against a bare baseline.
# Offscreen; built, not run by CI.
if(ORV_GUI)
  add_executable(logic_bench logic/LogicBench.cpp logic/CopyBench.cpp compile/BenchProject.cpp)
  target_link_libraries(logic_bench PRIVATE logic_ui benchmark::benchmark)
endif()
