#pragma once
// A combo box whose size hints measure each entry's text once per font for
// the whole program: a window's layout asks for them at every opening, and
// QComboBox measures every entry for its size hint and again for its
// minimum size hint (and once more at its first showing). The hints are the
// ones QComboBox gives and are kept and dropped when it keeps and drops them.
#include <QComboBox>
#include <QSize>

namespace platform::qt {

class MeasuredComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Whether the hints are the entries' widths alone (sized to the contents
  // at the first showing, no minimum length); else QComboBox's own.
  bool measurable() const;
  bool hasIcons() const;
  QSize measure() const;

  mutable QSize hint_, minimumHint_;
  bool shownOnce_ = false;
};

}  // namespace platform::qt
