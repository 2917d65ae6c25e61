/*
 * Builds named spin edits and runs the standard font dialog.
 */
#include "visual/designer/DialogParts.h"

#include <QFontDialog>

#include "platform/qt/Controls.h"

namespace designer {

QSpinBox* SpinEdit(const char* name, int min, int max, int value) {
  auto* s = platform::qt::named(new QSpinBox, name);
  // The range comes first: a new spin box ends at 99 and would clamp a value such as 200.
  s->setRange(min, max);
  s->setValue(value);
  return s;
}

std::optional<QFont> StandardFontPick(QWidget* owner, const QFont& start, const QString& title) {
  bool ok = false;
  QFont f = QFontDialog::getFont(&ok, start, owner, title);
  // After a cancel getFont still returns a font, so only ok tells.
  if (!ok) return std::nullopt;
  return f;
}

}  // namespace designer
