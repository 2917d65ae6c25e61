#pragma once
// Windows-1252 bytes ⇄ QString, at the boundary between the programs' 8-bit
// text and their widgets.
#include <QString>
#include <string>
#include <string_view>

class QLineEdit;

namespace platform::qt {

QString fromCp1252(std::string_view bytes);
// Characters outside the code page become '?'.
std::string toCp1252(const QString& text);
// A line edit's text in Windows-1252.
std::string fieldText(const QLineEdit* field);

}  // namespace platform::qt
