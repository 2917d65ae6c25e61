/*
 * Carries the outcome of the widget-free rules to the outside: text and cursor into the line edit,
 * beeps to the platform, notices to a receiver whose slot is looked up by name at run time.
 */
#include "configurator/shell/controls/InputCheck.h"

#include "platform/qt/Beeper.h"

namespace shell {

void linkInputCheck(QObject* control, QObject* receiver, QMetaObject::Connection& link) {
  // The old link goes first, so a second Init does not deliver each notice twice.
  if (link) QObject::disconnect(link);
  link = {};
  if (!receiver || receiver->metaObject()->indexOfSlot("inputCheck(int,int)") < 0) return;
  link = QObject::connect(control, SIGNAL(inputCheck(int, int)), receiver, SLOT(inputCheck(int, int)),
                          Qt::DirectConnection);
}

void sendToParent(QObject* receiver, const char* slot, int wParam, int lParam) {
  if (!receiver) return;
  const QByteArray signature = QByteArray(slot) + "(int,int)";
  if (receiver->metaObject()->indexOfSlot(signature.constData()) < 0) return;
  // The direct connection runs the slot before this call returns.
  QMetaObject::invokeMethod(receiver, slot, Qt::DirectConnection, Q_ARG(int, wParam), Q_ARG(int, lParam));
}

void playReactions(const EditResult& result, const std::function<void(int)>& notice) {
  for (const Reaction& r : result.reactions) {
    if (r.kind == Reaction::Beep)
      platform::qt::beep(static_cast<BeepKind>(r.value) == BeepKind::Error ? platform::qt::Beep::Error
                                                                           : platform::qt::Beep::Default);
    else
      notice(r.value);
  }
}

void putResult(QLineEdit* edit, const EditResult& result, bool& guard,
               const std::function<QString(const std::u16string&)>& toDisplay) {
  // setText raises textChanged at once; a handler that tests guard then leaves the rules alone.
  guard = true;
  if (result.changed)
    edit->setText(toDisplay ? toDisplay(result.text) : QString::fromStdU16String(result.text));
  // Comes after setText, which puts the cursor at the end; a negative cursor leaves it there.
  if (result.cursor >= 0) {
    if (result.selLength > 0)
      edit->setSelection(result.cursor, result.selLength);
    else
      edit->setCursorPosition(result.cursor);
  }
  guard = false;
}

}  // namespace shell
