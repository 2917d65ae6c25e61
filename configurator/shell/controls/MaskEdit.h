#pragma once
// A line edit under a mask of the design ("99:99:99;1;_"), mapped to Qt's
// input mask. Text() is the design's text: every unfilled position a
// blank, whatever QLineEdit::text() makes of it.
#include <QLineEdit>
#include <string>

namespace shell {

class TMaskEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TMaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  void SetEditMask(const QString& designMask);
  const QString& EditMask() const { return editMask_; }
  QString Text() const;
  void SetText(const QString& designText);

 protected:
  // Letters typed become capitals (the mask is set again).
  void setUpperCase(bool upper);
  // What to give QLineEdit::setText for a design's text.
  QString display(const std::u16string& designText) const;
  // Set while the edit changes its own text.
  bool applying_ = false;

 private:
  void applyMask();

  QString editMask_;
  char16_t blank_ = u'_';
  bool upper_ = false;
};

}  // namespace shell
