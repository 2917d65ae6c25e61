#pragma once
// The simple time field: a masked edit in capitals whose window gives the
// mask (the sun-times dialog "99:99:99"); each change is corrected
// (clockInpChange) with the default beep and one character selected. It
// tells its parent nothing.
#include <QLineEdit>

namespace shell {

class TClockInp : public QLineEdit {
  Q_OBJECT

 public:
  explicit TClockInp(QWidget* parent = nullptr);

  void SetEditMask(const QString& designMask);
  const QString& EditMask() const { return editMask_; }
  // The design's text ("  :  :  " when empty).
  QString Text() const;
  void SetText(const QString& designText);

  void MaskEditEnter() {}
  // The exit check the class offers (bound to no event): the error beep
  // when the text is no time.
  void xMaskEditExit();

 private slots:
  void MaskEditChange();

 private:
  QString editMask_;
  char16_t blank_ = u'_';
  bool applying_ = false;
};

}  // namespace shell
