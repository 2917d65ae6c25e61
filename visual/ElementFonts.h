#pragma once
// The header and value fonts of an element, each as name, size, colour
// and style set.
#include <QFont>
#include <string>

#include "visual/Panel.h"

namespace visual {

struct ElementFonts {
  std::string FontNameHead = "MS Sans Serif", FontNameVal = "MS Sans Serif";
  int FontSizeHead = 8, FontSizeVal = 8;
  Colour FontColorHead = clBlack, FontColorVal = clBlack;
  FontStyles FontStyleHead{true}, FontStyleVal{true};

  QFont HeadFont() const { return ElementFont(FontNameHead, FontSizeHead, FontStyleHead); }
  QFont ValFont() const { return ElementFont(FontNameVal, FontSizeVal, FontStyleVal); }
};

}  // namespace visual
