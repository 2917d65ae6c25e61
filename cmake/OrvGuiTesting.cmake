# Tests of the graphical programs.
#
# orv_add_widget_test(NAME name SOURCES ... LIBS ... [ENV ...] [DEPENDS ...])
#   A GoogleTest executable like orv_add_test, run on Qt's offscreen
#   platform. Link platform_qt_testing for the harness (QApplication,
#   controls by name, scripted prompts, instant waits).
#
# orv_add_window_test(NAME name PROGRAM target TITLE title
#                     MIN_SIZE WxH MAX_SIZE WxH [DATA folder] [SETUP script]
#                     [STEP script.xdo] [BESIDE title...] [ARGS ...])
#   Starts the real program under Xvfb with a fresh home (DATA's config/ and
#   data/ become its $XDG_CONFIG_HOME and $XDG_DATA_HOME; "@WORK@" in *.ini
#   files the home's path; SETUP is sourced in the home before the start),
#   waits for its window by title, takes a
#   screenshot into <build>/screenshots/<name>.png and checks the window's
#   size, that it is not blank and that no other window of the program (a
#   message box) is open, except those titled BESIDE (the windows the checked
#   one is opened through). STEP, an xdotool script, runs once the window
#   shows ("$1" is its id), before the screenshot. The program runs under
#   the German locale (LANG=de_DE.UTF-8), as its users run it.
#
# orv_add_window_tests(table)
#   orv_add_window_test for each row of the table file, a row a test and
#   its fields separated by "|":
#     name | program | title | min size | max size | data | setup | step |
#     beside | args | timeout | locks
#   data, setup and step are paths under the folder's tests/; beside lists
#   titles separated by ","; args are split as a shell splits them, with
#   "{tests}" for the folder's tests/; timeout is in seconds (default 60);
#   locks are the fixed ports the program binds, separated by ",". Empty
#   fields and missing ones at the end are left out; lines starting with
#   "#" and blank lines are comments.
if(ORV_TESTS)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
endif()

function(orv_add_widget_test)
  cmake_parse_arguments(W "" "NAME" "SOURCES;LIBS;ENV;DEPENDS" ${ARGN})
  orv_add_test(NAME ${W_NAME} SOURCES ${W_SOURCES} LIBS ${W_LIBS} DEPENDS ${W_DEPENDS}
    ENV QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-qt.supp ${W_ENV})
endfunction()

function(orv_add_window_test)
  if(NOT ORV_TESTS)
    return()
  endif()
  cmake_parse_arguments(X "" "NAME;PROGRAM;TITLE;MIN_SIZE;MAX_SIZE;DATA;SETUP;STEP" "BESIDE;ARGS" ${ARGN})
  set(data_args "")
  if(X_DATA)
    list(APPEND data_args --data ${X_DATA})
  endif()
  if(X_SETUP)
    list(APPEND data_args --setup ${X_SETUP})
  endif()
  if(X_STEP)
    list(APPEND data_args --step ${X_STEP})
  endif()
  foreach(beside IN LISTS X_BESIDE)
    list(APPEND data_args --beside ${beside})
  endforeach()
  add_test(NAME ${X_NAME}
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/xvfb.sh 1280x1024x24
      bash ${CMAKE_SOURCE_DIR}/cmake/window-screenshot.sh
      --program $<TARGET_FILE:${X_PROGRAM}> --title ${X_TITLE}
      --min-size ${X_MIN_SIZE} --max-size ${X_MAX_SIZE}
      --shot ${CMAKE_BINARY_DIR}/screenshots/${X_NAME}.png ${data_args} -- ${X_ARGS})
  # Each test has an X server of its own, and a program it starts binds no
  # fixed port but those its row locks: these tests run side by side.
  set_tests_properties(${X_NAME} PROPERTIES ENVIRONMENT "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8" LABELS window TIMEOUT 60)
endfunction()

function(orv_add_window_tests table)
  if(NOT ORV_TESTS)
    return()
  endif()
  set(tests ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows ENCODING UTF-8)
  set(keys NAME PROGRAM TITLE MIN_SIZE MAX_SIZE DATA SETUP STEP BESIDE ARGS TIMEOUT LOCKS)
  foreach(row IN LISTS rows)
    if(row MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    string(REPLACE "|" ";" fields "${row}")
    set(args "")
    set(timeout "")
    set(locks "")
    set(i 0)
    foreach(field IN LISTS fields)
      string(STRIP "${field}" field)
      list(GET keys ${i} key)
      math(EXPR i "${i} + 1")
      if(field STREQUAL "")
        continue()
      endif()
      if(key MATCHES "^(DATA|SETUP|STEP)$")
        list(APPEND args ${key} ${tests}/${field})
      elseif(key STREQUAL "BESIDE")
        string(REPLACE "," ";" titles "${field}")
        list(APPEND args BESIDE)
        foreach(title IN LISTS titles)
          string(STRIP "${title}" title)
          list(APPEND args "${title}")
        endforeach()
      elseif(key STREQUAL "ARGS")
        string(REPLACE "{tests}" "${tests}" field "${field}")
        separate_arguments(words UNIX_COMMAND "${field}")
        list(APPEND args ARGS ${words})
      elseif(key STREQUAL "TIMEOUT")
        set(timeout ${field})
      elseif(key STREQUAL "LOCKS")
        string(REPLACE "," ";" names "${field}")
        foreach(lock IN LISTS names)
          string(STRIP "${lock}" lock)
          list(APPEND locks ${lock})
        endforeach()
      else()
        list(APPEND args ${key} "${field}")
        if(key STREQUAL "NAME")
          set(name ${field})
        endif()
      endif()
    endforeach()
    orv_add_window_test(${args})
    if(timeout)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})
    endif()
    if(locks)
      set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
  endforeach()
endfunction()
