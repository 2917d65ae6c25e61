/*
 * Converts text one character at a time through the code page functions, each byte to one QChar
 * and each code point to one byte.
 */
#include "platform/qt/QtText.h"

#include <QLineEdit>
#include <QList>

#include "platform/Cp1252.h"

namespace platform::qt {

QString fromCp1252(std::string_view bytes) {
  // Every code page character is one UTF-16 unit: written in place.
  QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
  QChar* to = out.data();
  for (unsigned char c : bytes) *to++ = QChar(static_cast<char16_t>(cp1252ToUnicode(c)));
  return out;
}

std::string toCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  // UCS-4 joins a surrogate pair into one code point, so an emoji yields one '?' and not two.
  for (char32_t cp : text.toUcs4()) out.push_back(static_cast<char>(unicodeToCp1252(cp)));
  return out;
}

std::string fieldText(const QLineEdit* field) {
  return toCp1252(field->text());
}

}  // namespace platform::qt
