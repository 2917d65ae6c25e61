#pragma once
// What the statement dialogs share: text at the widget boundary, the
// German sorting of lists, the status text of the time fields and the
// question before an incomplete statement is dropped.
#include <QCollator>
#include <QStatusBar>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class UserPort;
}

namespace logic {

QString q(const std::string& bytes);
std::string b(const QString& text);

// German, without regard to case.
const QCollator& germanCollator();
// The German order of texts as indexes.
std::vector<std::size_t> germanOrder(const std::vector<std::string>& texts);
void sortGerman(std::vector<std::string>& names);

// inputCheck of a time field: state 1 shows the notice, 0 clears it.
void showTimeCheck(QStatusBar* bar, int inputId, int state);

// Asked when a dialog closes with an incomplete statement: true closes it
// (as cancelled).
bool closeIncomplete(platform::UserPort& port);

}  // namespace logic
