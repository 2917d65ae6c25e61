#pragma once
// What the controls share: their notices reach the window given to Init
// as its slot inputCheck(int inputId, int state), and their beeps go
// through the platform's Beeper; a result of the rules is put into a line
// edit without raising the rules again.
#include <QLineEdit>
#include <QMetaObject>
#include <QObject>
#include <functional>

#include "configurator/shell/controls/core/EditResult.h"

namespace shell {

// Connects control's signal inputCheck(int,int) to receiver's slot of that
// name, replacing the link made before; receivers without the slot (or
// none) are not linked.
void linkInputCheck(QObject* control, QObject* receiver, QMetaObject::Connection& link);

// A window message of the design to receiver's slot of that name
// (slot(int wParam, int lParam)); nothing when receiver is null or lacks it.
void sendToParent(QObject* receiver, const char* slot, int wParam, int lParam);

// Beeps and notices in their order; notice gets each notice's value.
void playReactions(const EditResult& result, const std::function<void(int)>& notice);

// Puts the result's text (through toDisplay when the field has a mask),
// cursor and selection into edit; guard is set meanwhile.
void putResult(QLineEdit* edit, const EditResult& result, bool& guard,
               const std::function<QString(const std::u16string&)>& toDisplay = {});

}  // namespace shell
