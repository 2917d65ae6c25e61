# Catalogue build and module list display against plain file reading and
# the model's load; built, not run by CI.
if(TARGET hardware_modules_ui)
  add_executable(catalog_bench ${CMAKE_CURRENT_LIST_DIR}/catalog/CatalogBench.cpp)
  target_link_libraries(catalog_bench PRIVATE hardware_modules_ui configurator_model format)
endif()
