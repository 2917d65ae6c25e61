# import_bench: the module manager's import from the stand-in central (1,000
# devices of 8 channels with their names) against the library's DeviceList
# call for the same list. Offscreen; built, not run by CI.
if(TARGET hardware_modules_ui AND TARGET testsupport)
  add_executable(import_bench ${CMAKE_CURRENT_LIST_DIR}/import/ImportBench.cpp)
  target_link_libraries(import_bench PRIVATE hardware_modules_ui configurator_hardware testsupport)
  target_compile_definitions(import_bench PRIVATE ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  add_dependencies(import_bench VELMLIB hardware_catalog_data)
endif()
