#pragma once
// TEPanel, the text frame: a header over a value of one or more lines.
#include <string>

#include "visual/ElementFonts.h"
#include "visual/Panel.h"

namespace visual {

class TEPanel : public TPanel, public ElementFonts {
 public:
  explicit TEPanel(QWidget* owner = nullptr);

  bool AutoSize = false;
  bool NoHeadline = false;
  bool Selected = false;
  std::string TopText;
  std::string BottomText;  // "<<" and character 7 break lines
  int RowLength = 0;       // 0 = no limit
  int RowCount = 0;        // 0 = as many as the text has

  void SetTopText(const std::string& tz);
  void SetBottomText(const std::string& tz);
  // The panel's own caption, "<<" as line breaks.
  void SetText(const std::string& tz);

  // The value lines of the last paint (multi-line mode), for the owner.
  const std::vector<std::string>& DrawnLines() const { return drawnLines_; }

 protected:
  void Paint(QPainter& p) override;

 private:
  std::vector<std::string> drawnLines_;
};

class TPSPanel : public TEPanel {
 public:
  using TEPanel::TEPanel;
  int ObjIdx = 0;
};

}  // namespace visual
