# Precompiled headers for the graphical folders, whose units parse the same
# Qt Widgets and standard headers again and again. Each target of the
# folders named with six or more C++ sources precompiles them once (a
# header takes as long as four units save); the units still include what
# they use, so a tree without ORV_PCH builds alike.
option(ORV_PCH "Precompile the common headers of the graphical folders" ON)

set(ORV_QT_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <string> <vector>
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QEvent> <QGridLayout> <QHBoxLayout>
  <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QPushButton> <QString>
  <QTableWidget> <QTimer> <QVBoxLayout> <QWidget>)

function(orv_precompile_qt_folders)
  if(NOT ORV_PCH)
    return()
  endif()
  get_property(test_targets GLOBAL PROPERTY ORV_TEST_TARGETS)
  foreach(dir IN LISTS ARGN)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      list(FILTER sources INCLUDE REGEX "\\.cpp$")
      list(LENGTH sources count)
      if(count LESS 6)
        continue()
      endif()
      set(headers ${ORV_QT_PCH_HEADERS})
      if(target IN_LIST test_targets)
        list(APPEND headers <gtest/gtest.h>)
      endif()
      target_precompile_headers(${target} PRIVATE ${headers})
    endforeach()
  endforeach()
endfunction()
