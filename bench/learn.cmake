# learn_bench: key events from the stand-in central through the real
# library to a filled address cell of the offscreen key sensor dialog,
# against the bare delivery. Built, not run by CI.
if(TARGET hardware_module_dialogs_ui AND TARGET testsupport)
  add_executable(learn_bench ${CMAKE_CURRENT_LIST_DIR}/learn/LearnBench.cpp)
  target_link_libraries(learn_bench PRIVATE hardware_module_dialogs_ui configurator_hardware testsupport)
  target_compile_definitions(learn_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(learn_bench VELMLIB)
endif()
