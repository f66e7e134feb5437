# Precompiled Qt headers, shared among the targets: every library, program and test that compiles against Qt
# Widgets reuses one precompiled header instead of parsing the Qt headers again for each of its batches. A
# compiler takes a precompiled header only where the flags it was made with match, so there are two, each
# made by a target of its own with the flags of those that reuse it: one for the build's optimisation, one
# for the test code compiled unoptimised (tests/CMakeLists.txt), which holds GoogleTest's header too.

set(ORVO_SHARED_QT_HEADERS
  <QAction> <QApplication> <QDialog> <QDir> <QFile> <QFont> <QFontMetrics> <QImage> <QLabel> <QLineEdit>
  <QListWidget> <QMainWindow> <QMenu> <QPainter> <QPushButton> <QScrollBar> <QString> <QStringList> <QWidget>
  <functional> <map> <memory> <optional> <string> <vector>)

# _orvo_links_widgets(TARGET RESULT): whether TARGET links Qt Widgets, itself or through a library of ours.
function(_orvo_links_widgets target result)
  set(found FALSE)
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported)
    get_target_property(type ${target} TYPE)
    set(libraries)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(libraries ${target} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    foreach(library IN LISTS libraries interface)
      if(library STREQUAL "Qt6::Widgets")
        set(found TRUE)
      elseif(TARGET ${library} AND NOT library STREQUAL target)
        _orvo_links_widgets(${library} found)
      endif()
      if(found)
        break()
      endif()
    endforeach()
  endif()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# _orvo_targets_below(DIR RESULT): the targets of DIR and of the folders below it.
function(_orvo_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    _orvo_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# _orvo_header_owner(NAME [TEST]): the target that makes one of the two precompiled headers.
function(_orvo_header_owner name)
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

# orvo_share_qt_headers(): called once every target is defined. Libraries and programs that compile sources of
# their own take part; object libraries, such as the fuzz targets' property code with its own flags, do not.
function(orvo_share_qt_headers)
  _orvo_header_owner(orvo_qt_headers)
  set(test_owner)
  if(TARGET GTest::gtest)
    _orvo_header_owner(orvo_qt_test_headers TEST)
    set(test_owner orvo_qt_test_headers)
  endif()
  _orvo_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR target MATCHES "^orvo_qt(_test)?_headers$")
      continue()
    endif()
    _orvo_links_widgets(${target} widgets)
    if(NOT widgets)
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if("-O0" IN_LIST options AND test_owner)
      target_precompile_headers(${target} REUSE_FROM ${test_owner})
    elseif(NOT "-O0" IN_LIST options)
      target_precompile_headers(${target} REUSE_FROM orvo_qt_headers)
    endif()
  endforeach()
endfunction()
