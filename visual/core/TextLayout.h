#pragma once
// The text frame's value lines, and the font fitting of the text frame
// and the bar gauge.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace visual {

// The lines of a multi-line value (lines end at carriage returns): with
// rowCount > 0 the lines 0..rowCount, with rowLength > 0 each cut to
// rowLength characters and the rest carried to the next line. maxLines
// bounds the lines drawn (those that fit into the panel); no cap on the
// text behind a break.
std::vector<std::string> PanelLines(std::string_view text, int rowCount, int rowLength, int maxLines);

// Multi-line mode: a carriage return in the text or rowCount > 0.
bool IsMultiLine(std::string_view text, int rowCount);

// Header fitting of the text frame: from the start height, while the
// text is wider than panelWidth - panelHeight div 2 or 2 x TH + panelHeight
// div 4 exceeds panelHeight, lower the height by 2 above 17 and by 1 below;
// stop at 8 or less. textWidth and textHeight measure at a font height.
int FitHeaderHeight(int startHeight, int panelWidth, int panelHeight,
                    const std::function<int(int)>& textWidth, const std::function<int(int)>& textHeight);
// The text frame's start height for the fitting.
int HeaderStartHeight(int panelHeight, int rowCount, int frame);

// Value fitting of the single-line text frame: the size is lowered by 1
// while the text is wider than maxWidth, down to 4.
int FitValueSize(int startSize, int maxWidth, const std::function<int(int)>& textWidth);
inline constexpr int kMinValueFontSize = 4;

// Value-font fitting of the bar gauge (AutoSize). headerWidth measures the
// header at a size; cleared tells whether the style was cleared.
struct GaugeFit {
  int size = 0;
  bool styleCleared = false;
};
GaugeFit FitGaugeFont(int size, int panelWidth, int panelHeight, int direction, int frame,
                      const std::function<int(int)>& headerWidth);

}  // namespace visual
