# Precompiled headers: the system's heavy headers (Qt, the JSON library, GoogleTest and the
# standard library) parsed once per set of compile flags rather than once per source.
#   kerbix_precompile(<target> <set>)
# Each set is precompiled once, by a target of its own (kerbix_pch_<set>) built with the flags of
# the code that reads it; every target of that set reuses its header. A precompiled header only
# serves code compiled the same way, so the sets follow the flags:
#   plugin      the plug-in's code without Qt (position independent, hidden)
#   plugin_qt   the plug-in's code with Qt's widgets (position independent, hidden)
#   host        the stand-in host without Qt
#   host_qt     the stand-in host's layers that drive Qt's windows and paint with it
#   tests       the test programs that link Qt
#   tests_plain the test programs without Qt
# Only headers from outside the project belong here: a set's header is forced into each of its
# sources, and a change to one of ours would rebuild them all.
find_package(nlohmann_json 3 REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Test)

# Qt Test names each target's own folders in two macros that only its test-data lookup reads
# (QFINDTESTDATA, unused here). Their values differ from folder to folder, and its headers test
# them, so no precompiled header with Qt Test in it would serve a second folder.
get_target_property(kerbix_qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER kerbix_qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_(BUILD|SOURCE)DIR=")
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS ${kerbix_qt_test_definitions})

set(kerbix_pch_std
  <algorithm> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <functional> <map> <memory>
  <optional> <set> <string> <utility> <vector>)
set(kerbix_pch_qt_widgets
  <QAbstractItemView> <QAbstractSpinBox> <QApplication> <QColor> <QComboBox> <QCursor> <QEvent>
  <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
  <QPainterPath> <QPalette> <QPixmap> <QPlainTextEdit> <QPointer> <QPushButton> <QScreen>
  <QSignalBlocker> <QString> <QStyle> <QStyleOption> <QTextEdit> <QTimer> <QWidget>)
set(kerbix_pch_streams <filesystem> <fstream> <sstream>)

set(KERBIX_PCH_plugin ${kerbix_pch_std})
set(KERBIX_PCH_plugin_qt ${kerbix_pch_std} ${kerbix_pch_qt_widgets})
set(KERBIX_PCH_host ${kerbix_pch_std} ${kerbix_pch_streams} <nlohmann/json.hpp>)
set(KERBIX_PCH_host_qt ${KERBIX_PCH_host} ${kerbix_pch_qt_widgets} <QTest>)
set(KERBIX_PCH_tests_plain ${KERBIX_PCH_host} <gtest/gtest.h>)
set(KERBIX_PCH_tests ${KERBIX_PCH_host_qt} <gtest/gtest.h>)

# The carrier of one set: compiled as the set's code is, with what its headers need found. A
# header precompiled as position-independent code serves only such code, and the other way round:
# PIC sets make the code that reads them position independent (as Qt's users are anyway).
function(kerbix_pch_carrier set pic)
  set(target kerbix_pch_${set})
  set(source ${CMAKE_BINARY_DIR}/precompiled/${set}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The carrier of the precompiled headers \"${set}\".\n")
  add_library(${target} OBJECT ${source})
  target_precompile_headers(${target} PRIVATE ${KERBIX_PCH_${set}})
  target_link_libraries(${target} PRIVATE ${ARGN})
  if(pic STREQUAL "PIC")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
  set_target_properties(${target} PROPERTIES KERBIX_PCH_PIC ${pic})
endfunction()

kerbix_pch_carrier(plugin PIC)
kerbix_plugin_code(kerbix_pch_plugin)
kerbix_pch_carrier(plugin_qt PIC Qt6::Widgets)
kerbix_plugin_code(kerbix_pch_plugin_qt)
kerbix_pch_carrier(host PIC nlohmann_json::nlohmann_json)
kerbix_pch_carrier(host_qt PIC nlohmann_json::nlohmann_json Qt6::Widgets Qt6::Test)
kerbix_pch_carrier(tests_plain NO_PIC nlohmann_json::nlohmann_json GTest::gtest)
kerbix_pch_carrier(tests PIC nlohmann_json::nlohmann_json Qt6::Widgets Qt6::Test GTest::gtest)

function(kerbix_precompile target set)
  if(NOT TARGET kerbix_pch_${set})
    message(FATAL_ERROR "kerbix_precompile(${target} ${set}): no such set of precompiled headers")
  endif()
  target_precompile_headers(${target} REUSE_FROM kerbix_pch_${set})
  get_target_property(pic kerbix_pch_${set} KERBIX_PCH_PIC)
  if(pic STREQUAL "PIC")
    target_compile_options(${target} PRIVATE -fPIC)
  endif()
endfunction()
