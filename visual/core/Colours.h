/*
 * Defines colours as signed 32-bit integers with red in the lowest byte, and the functions that
 * split and join them. Plain colours leave the top byte zero, while system colours set it to FF
 * and carry an index below. A caller has to tell the two apart by that byte before it reads
 * channels.
 */
#pragma once
// Colours of the elements as stored: $00BBGGRR, or a system colour
// ($FF000000 + its index). platform/qt/BgrColor.h turns them into QColors.
#include <cstdint>

namespace visual {

using Colour = std::int32_t;

inline constexpr Colour clBlack = 0x000000;
inline constexpr Colour clMaroon = 0x000080;
inline constexpr Colour clGreen = 0x008000;
inline constexpr Colour clNavy = 0x800000;
inline constexpr Colour clGray = 0x808080;
inline constexpr Colour clSilver = 0xC0C0C0;
inline constexpr Colour clRed = 0x0000FF;
inline constexpr Colour clLime = 0x00FF00;
inline constexpr Colour clYellow = 0x00FFFF;
inline constexpr Colour clBlue = 0xFF0000;
inline constexpr Colour clFuchsia = 0xFF00FF;
inline constexpr Colour clAqua = 0xFFFF00;
inline constexpr Colour clWhite = 0xFFFFFF;
inline constexpr Colour clMedGray = 0xA4A0A0;

// The cast is needed because the literal exceeds the signed range; the result is negative, and
// adding a small index leaves the top byte at FF.
inline constexpr Colour clSystemBase = static_cast<Colour>(0xFF000000);
inline constexpr Colour clWindow = clSystemBase + 5;
inline constexpr Colour clWindowFrame = clSystemBase + 6;
inline constexpr Colour clWindowText = clSystemBase + 8;
inline constexpr Colour clBtnFace = clSystemBase + 15;
inline constexpr Colour clBtnShadow = clSystemBase + 16;
inline constexpr Colour clGrayText = clSystemBase + 17;
inline constexpr Colour clBtnText = clSystemBase + 18;
inline constexpr Colour clBtnHighlight = clSystemBase + 20;
inline constexpr Colour clInfoText = clSystemBase + 23;
inline constexpr Colour clInfoBk = clSystemBase + 24;

// The three channels of a plain colour.
inline constexpr int redOf(Colour c) {
  // A system colour would yield its index here, for example 5 for clWindow.
  return c & 0xFF;
}
inline constexpr int greenOf(Colour c) {
  return (c >> 8) & 0xFF;
}
inline constexpr int blueOf(Colour c) {
  return (c >> 16) & 0xFF;
}
inline constexpr Colour rgbColour(int r, int g, int b) {
  // Nothing is masked, so r, g and b must be 0..255; an r of 256 would set the lowest green bit.
  return (b << 16) | (g << 8) | r;
}

}  // namespace visual
