#pragma once
// The design's colour values as QColors: $00BBGGRR, and the system colours
// ($FF000000 + index: clBtnFace, clInfoBk, clWindow, ...) as fixed RGB
// values, so a view looks the same on every desktop.
#include <QColor>
#include <cstdint>

namespace platform::qt {

QColor fromBgr(std::int32_t colour);
// $00BBGGRR of an opaque colour.
std::int32_t toBgr(const QColor& colour);

}  // namespace platform::qt
