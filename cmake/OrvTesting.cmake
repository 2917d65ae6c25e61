# orv_add_test(NAME name SOURCES a.cpp b.cpp LIBS lib1 lib2 [ENV VAR=value ...]
#              [DEPENDS target ...] [THREADED] [LABELS label ...] [LOCK name ...]
#              [SERIAL])
# One GoogleTest executable, its cases registered with CTest one by one.
# DEPENDS names the programs the tests start, so they are built first.
# THREADED marks tests of code shared between threads: they carry the CTest
# label "threaded" and join the target orv_threaded_tests, which the test
# script builds and runs under ThreadSanitizer. LABELS adds CTest labels
# ("ctest -L kill" runs the tests that kill processes in a loop). LOCK
# names CTest resource locks: tests holding the same lock never run at
# the same time (the machine-heavy loops and the timing of the attack
# tests keep out of each other's way). SERIAL runs each test alone, for
# tests that time the program under load they make themselves.
if(ORV_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_custom_target(orv_threaded_tests)
endif()

function(orv_add_test)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "THREADED;SERIAL" "NAME" "SOURCES;LIBS;ENV;DEPENDS;LABELS;LOCK" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_property(GLOBAL APPEND PROPERTY ORV_TEST_TARGETS ${T_NAME})
  # The test programs' own code is thin: under the sanitizers it compiles
  # unoptimised, which takes a quarter of the time -O2 took (the bulk of a
  # tree). The code under test keeps its flags.
  if(ORV_SANITIZE OR ORV_TSAN)
    target_compile_options(${T_NAME} PRIVATE -O0)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${T_NAME} PRIVATE
    ORV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORV_BIN_DIR="${CMAKE_BINARY_DIR}/bin"
    ORV_PYTHON="/usr/bin/python3")
  if(T_DEPENDS)
    add_dependencies(${T_NAME} ${T_DEPENDS})
  endif()
  set(labels ${T_LABELS})
  if(T_THREADED)
    list(APPEND labels threaded)
    add_dependencies(orv_threaded_tests ${T_NAME})
  endif()
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}"
    DISCOVERY_TIMEOUT 60)
  # The discovery passes properties on one by one, which splits a list of
  # variables; the environment is set on the discovered tests afterwards.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_env.cmake)
  set(lock "")
  if(T_LOCK)
    set(lock " RESOURCE_LOCK \"${T_LOCK}\"")
  endif()
  if(T_SERIAL)
    string(APPEND lock " RUN_SERIAL TRUE")
  endif()
  file(GENERATE OUTPUT ${env_file} CONTENT
    "foreach(name IN LISTS ${T_NAME}_TESTS)\n  set_tests_properties(\"\${name}\" PROPERTIES ENVIRONMENT \"LC_ALL=C;${T_ENV}\"${lock})\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()
