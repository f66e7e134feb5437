# Precompiled Qt headers, shared among the targets: every library, program and test that compiles against Qt
# Widgets reuses one precompiled header instead of parsing the Qt headers again for each of its batches. A
# compiler takes a precompiled header only where the flags it was made with match, so there are two, each
# made by a target of its own with the flags of those that reuse it: orvo_qt_headers for the build's
# optimisation, orvo_qt_test_headers for the test code compiled unoptimised (tests/CMakeLists.txt), which
# holds GoogleTest's header too. A target takes one with a plain line beside its definition:
#   target_precompile_headers(TARGET REUSE_FROM orvo_qt_headers)

set(ORVO_SHARED_QT_HEADERS
  <QAction> <QApplication> <QDialog> <QDir> <QFile> <QFont> <QFontMetrics> <QImage> <QLabel> <QLineEdit>
  <QListWidget> <QMainWindow> <QMenu> <QPainter> <QPushButton> <QScrollBar> <QString> <QStringList> <QWidget>
  <functional> <map> <memory> <optional> <string> <vector>)

# orvo_qt_header_owner(NAME [TEST]): the target that makes one of the two precompiled headers.
function(orvo_qt_header_owner name)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(WRITE ${source} "// The precompiled header is made beside this empty source.\n")
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  orvo_warnings(${name})
  if(ARGV1 STREQUAL "TEST")
    target_link_libraries(${name} PRIVATE Qt6::Widgets GTest::gtest)
    target_compile_options(${name} PRIVATE -O0)
    target_precompile_headers(${name} PRIVATE ${ORVO_SHARED_QT_HEADERS} <gtest/gtest.h>)
  else()
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_precompile_headers(${name} PRIVATE ${ORVO_SHARED_QT_HEADERS})
  endif()
endfunction()
