# Tests of the graphical programs.
#
# orv_add_widget_test(NAME name SOURCES ... LIBS ... [ENV ...] [DEPENDS ...])
#   A GoogleTest executable like orv_add_test, run on Qt's offscreen
#   platform. Link platform_qt_testing for the harness (QApplication,
#   controls by name, scripted prompts, instant waits).
#
# orv_add_window_test(NAME name PROGRAM target TITLE title
#                     MIN_SIZE WxH MAX_SIZE WxH [DATA folder] [SETUP script]
#                     [STEP script.xdo] [BESIDE title] [ARGS ...])
#   Starts the real program under Xvfb with a fresh home (DATA's config/ and
#   data/ become its $XDG_CONFIG_HOME and $XDG_DATA_HOME; "@WORK@" in *.ini
#   files the home's path; SETUP is sourced in the home before the start),
#   waits for its window by title, takes a
#   screenshot into <build>/screenshots/<name>.png and checks the window's
#   size, that it is not blank and that no other window of the program (a
#   message box) is open, except those titled BESIDE (the windows the
#   checked one is opened from; several titles separated by "|"). STEP, an xdotool script, runs once the window
#   shows ("$1" is its id), before the screenshot. The program runs under
#   the German locale (LANG=de_DE.UTF-8), as its users run it.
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
  cmake_parse_arguments(X "" "NAME;PROGRAM;TITLE;MIN_SIZE;MAX_SIZE;DATA;SETUP;STEP;BESIDE" "ARGS" ${ARGN})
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
  if(X_BESIDE)
    list(APPEND data_args --beside ${X_BESIDE})
  endif()
  add_test(NAME ${X_NAME}
    COMMAND xvfb-run --auto-servernum "--server-args=-screen 0 1280x1024x24 -nolisten tcp"
      bash ${CMAKE_SOURCE_DIR}/cmake/window-screenshot.sh
      --program $<TARGET_FILE:${X_PROGRAM}> --title ${X_TITLE}
      --min-size ${X_MIN_SIZE} --max-size ${X_MAX_SIZE}
      --shot ${CMAKE_BINARY_DIR}/screenshots/${X_NAME}.png ${data_args} -- ${X_ARGS})
  # xvfb-run's choice of a free display races between parallel tests: one
  # Xvfb at a time.
  set_tests_properties(${X_NAME} PROPERTIES ENVIRONMENT "LANG=de_DE.UTF-8;LC_ALL=de_DE.UTF-8" LABELS window TIMEOUT 60
    RESOURCE_LOCK xvfb_display)
endfunction()
