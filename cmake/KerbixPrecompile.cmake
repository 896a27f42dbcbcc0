# Precompiled headers: Qt's widget headers, which cost the plug-in's Qt code more to parse than
# its own code costs to compile, parsed once rather than once per source.
#   kerbix_precompile(<target> <set>)
# Each set is precompiled once, by a target of its own (kerbix_pch_<set>) built with the flags of
# the code that reads it; every target of that set reuses its header. A precompiled header only
# serves code compiled the same way (position independence, visibility, sanitizers), so a set
# belongs to one kind of code:
#   plugin_qt   the plug-in's code with Qt's widgets (position independent, hidden)
# Measured, the JSON library, GoogleTest and Qt Test did not pay: sources that read them through a
# precompiled header compiled slower than they did alone, and so did sources that do not use
# them. Only headers from outside the project belong here: a set's header is forced into each of
# its sources, and a change to one of ours would rebuild them all.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)

set(KERBIX_PCH_plugin_qt
  <algorithm> <cmath> <cstddef> <cstdint> <cstdlib> <cstring> <functional> <map> <memory>
  <optional> <set> <string> <utility> <vector>
  <QAbstractItemView> <QAbstractSpinBox> <QApplication> <QColor> <QComboBox> <QCursor> <QEvent>
  <QGuiApplication> <QIcon> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
  <QPainterPath> <QPalette> <QPixmap> <QPlainTextEdit> <QPointer> <QPushButton> <QScreen>
  <QSignalBlocker> <QString> <QStyle> <QStyleOption> <QTextEdit> <QTimer> <QWidget>)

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

kerbix_pch_carrier(plugin_qt PIC Qt6::Widgets)
kerbix_plugin_code(kerbix_pch_plugin_qt)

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
