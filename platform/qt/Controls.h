#pragma once
// Placing a window's controls as the design lays them out: by name (the
// design's control name becomes the objectName tests find) and geometry.
#include <QLabel>
#include <QRect>
#include <QString>

namespace platform::qt {

template <class T>
T* placed(T* control, const char* name, QRect geometry) {
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(geometry);
  return control;
}

inline QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, QRect geometry) {
  return placed(new QLabel(text, parent), name, geometry);
}

}  // namespace platform::qt
