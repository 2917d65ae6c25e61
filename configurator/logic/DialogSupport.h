#pragma once
// What the statement dialogs share: text at the widget boundary, the
// German sorting of lists, the status text of the time fields and the
// question before an incomplete statement is dropped.
#include <QDialog>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "configurator/model/Records.h"
#include "platform/qt/GermanOrder.h"

namespace platform {
class UserPort;
}

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

namespace logic {

// OK (the default button) and cancel in the platform's order.
struct OkCancel {
  QPushButton* ok;
  QPushButton* cancel;
  QDialogButtonBox* row;
};
OkCancel okCancelButtons(const char* okText, const char* cancelText);
// The status bar of a dialog, without a size grip.
QStatusBar* dialogStatusBar();

QString q(const std::string& bytes);
std::string b(const QString& text);
// The n texts text(0) … text(n - 1) converted as q does. The last few long
// lists converted (64 texts or more: the object lists of a project, made
// again at every opening of a dialog) are kept with their bytes; an equal
// list, compared text by text, takes the kept texts.
QStringList qTexts(std::size_t n, const std::function<const std::string&(std::size_t)>& text);
QStringList qTexts(const std::vector<std::string>& texts);

// A memo of statement lines: no wrapping, tabs kept, both scroll bars, its
// pop-up menu left to the owner (customContextMenuRequested), the owner's
// event filter, and the font and colour of the program editors (AktFont,
// AktFontSize, AktFontColor; unset ones keep the memo's).
void setUpProgramMemo(QPlainTextEdit* memo, QObject* filter, const model::TEinstData& settings);

// The German order of the lists (German, without regard to case).
using platform::qt::germanCollator;
using platform::qt::germanOrder;
void sortGerman(std::vector<std::string>& names);

// inputCheck of a time field: state 1 shows the notice, 0 clears it.
void showTimeCheck(QStatusBar* bar, int inputId, int state);

// OK of a statement dialog: a complete statement closes it; an incomplete
// one asks first (when asks is set; otherwise the dialog stays open):
// "Ja" closes it as cancelled and clears noExit, "Nein" keeps it open.
void closeStatement(QDialog& dialog, bool& noExit, bool asks, platform::UserPort& port);

}  // namespace logic
