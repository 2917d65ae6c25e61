# settings_bench: the settings window's object list and an object rename on
# the 5,000-object house of compile_bench against their baselines.
# Offscreen; built, not run by CI.
if(NOT TARGET shell_settings)
  return()
endif()
add_executable(settings_bench ${CMAKE_CURRENT_LIST_DIR}/settings/SettingsBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compile/BenchProject.cpp)
target_link_libraries(settings_bench PRIVATE shell_settings benchmark::benchmark)
