#pragma once
// Controls and the font choice shared by the designer's dialogs.
#include <QFont>
#include <QSpinBox>
#include <QWidget>
#include <optional>

namespace designer {

// A named spin edit with its range and value.
QSpinBox* SpinEdit(const char* name, int min, int max, int value);

// The standard font dialog started with the font; none when cancelled.
std::optional<QFont> StandardFontPick(QWidget* owner, const QFont& start, const QString& title);

}  // namespace designer
