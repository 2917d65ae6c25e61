/*
 * Splits panel text into lines and finds font sizes that fit. The fitting functions measure
 * through callbacks and step down until the text fits or a lower limit is reached, so the result
 * at the limit can still be too wide.
 */
#include "visual/core/TextLayout.h"

namespace visual {

bool IsMultiLine(std::string_view text, int rowCount) {
  return text.find('\r') != std::string_view::npos || rowCount > 0;
}

std::vector<std::string> PanelLines(std::string_view text, int rowCount, int rowLength, int maxLines) {
  std::vector<std::string> lines;
  std::string rest(text);
  // The test i <= rowCount lets through one line more than rowCount; zero lifts that limit, but
  // maxLines still applies.
  for (int i = 0; !rest.empty() && (rowCount == 0 || i <= rowCount) && i < maxLines; ++i) {
    std::size_t cr = rest.find('\r');
    std::string line = rest.substr(0, cr);
    rest = cr == std::string::npos ? std::string() : rest.substr(cr + 1);
    if (rowLength > 0 && line.size() > static_cast<std::size_t>(rowLength)) {
      // The overflow joins the following text without a break: "abcdef", a return and "gh" at
      // rowLength 4 give "abcd" and "efgh".
      rest = line.substr(static_cast<std::size_t>(rowLength)) + rest;
      line.resize(static_cast<std::size_t>(rowLength));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

int HeaderStartHeight(int panelHeight, int rowCount, int frame) {
  // Two rows are added to the count: height 100, rowCount 2 and frame 3 give 25 - 6 = 19.
  return rowCount > 0 ? panelHeight / (rowCount + 2) - 2 * frame : panelHeight - frame;
}

int FitHeaderHeight(int startHeight, int panelWidth, int panelHeight,
                    const std::function<int(int)>& textWidth, const std::function<int(int)>& textHeight) {
  int h = startHeight;
  while (h > 8 &&
         (textWidth(h) > panelWidth - panelHeight / 2 || 2 * textHeight(h) + panelHeight / 4 > panelHeight))
    h -= h > 17 ? 2 : 1;
  return h;
}

int FitValueSize(int startSize, int maxWidth, const std::function<int(int)>& textWidth) {
  int s = startSize;
  while (s > kMinValueFontSize && textWidth(s) > maxWidth) --s;
  return s;
}

GaugeFit FitGaugeFont(int size, int panelWidth, int panelHeight, int direction, int frame,
                      const std::function<int(int)>& headerWidth) {
  GaugeFit fit{size, false};
  // A size small for the panel is first raised: 10 in a height of 100 becomes 20, and the loop may
  // then lower it again.
  if (fit.size * 4 < panelHeight) fit.size = panelHeight / 5;
  auto tooWide = [&](int s) {
    return direction == 1 ? headerWidth(s) > 3 * panelWidth : headerWidth(s) + 3 * frame > panelWidth;
  };
  while (fit.size > 5 && tooWide(fit.size)) {
    fit.styleCleared = true;
    --fit.size;
  }
  return fit;
}

}  // namespace visual
