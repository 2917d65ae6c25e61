/*
 * Fills the dialog's fields, runs it modally and turns its answer into a text and a bool; the
 * short overload does this on the shared instance.
 */
#include "configurator/shell/controls/InputDialog.h"

#include <QCursor>

#include "configurator/shell/controls/core/InputKinds.h"

namespace shell {

bool ShowInputDialog(TEingabeF& form, const QString& caption, const QString& label, QString& text, int kind,
                     int maxLength) {
  const QPoint mouse = QCursor::pos();
  if (!form.testAttribute(Qt::WA_Resized)) form.adjustSize();  // its size before its first showing
  const QSize size = form.frameGeometry().size();
  // A third of the frame lies left of and above the pointer: with a width of 300, a pointer at x
  // 500 gives 400.
  form.move(mouse.x() - size.width() / 3, mouse.y() - size.height() / 3);
  form.InpStr = text;
  form.InpArt = inpArtOfInputKind(kind);
  form.InpAnz = maxLength;
  form.Init();
  form.ACaption = caption;
  form.InpBez = label;
  if (form.exec() == QDialog::Accepted) {
    text = QString::fromStdU16String(trimRightInput(form.InpStr.toStdU16String()));
    return true;
  }
  // Cancelling empties the caller's text too, so a caller that needs the old value must keep a
  // copy.
  text.clear();
  return false;
}

bool ShowInputDialog(const QString& caption, const QString& label, QString& text, int kind, int maxLength) {
  return ShowInputDialog(TEingabeF::instance(), caption, label, text, kind, maxLength);
}

}  // namespace shell
