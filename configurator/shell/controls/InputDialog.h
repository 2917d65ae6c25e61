#pragma once
// The program's one call for a value from its user: the input dialog at
// the mouse pointer, the kind of this call turned into the dialog's kind
// (inpArtOfInputKind), the text in and out.
#include <QString>

#include "configurator/shell/controls/EingabeF.h"

namespace shell {

// Shows form modally. OK: text becomes the input without trailing blanks
// and control characters, and the answer is true; otherwise text is
// emptied and the answer is false.
bool ShowInputDialog(TEingabeF& form, const QString& caption, const QString& label, QString& text, int kind,
                     int maxLength);
// The same on the program's one dialog.
bool ShowInputDialog(const QString& caption, const QString& label, QString& text, int kind, int maxLength);

}  // namespace shell
