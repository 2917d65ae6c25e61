#pragma once
// Controls whose texts are measured once per font for the whole program: a
// window's layout asks every control for its size hints at every opening,
// and Qt's controls measure their texts anew each time. The hints are the
// ones of the Qt control.
#include <QCheckBox>
#include <QComboBox>
#include <QSize>

namespace platform::qt {

// QComboBox measures every entry for its size hint and again for its
// minimum size hint (and once more at its first showing); these hints are
// kept and dropped when QComboBox keeps and drops its own. They are measured
// with QComboBox's own size adjust policy and no minimum contents length,
// as made (a box set otherwise before its first hint takes QComboBox's).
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

// A check box without an icon takes the hint of an earlier one with the
// same text, font and style.
class MeasuredCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  QSize sizeHint() const override;
};

}  // namespace platform::qt
