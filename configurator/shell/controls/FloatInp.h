#pragma once
// The number field: its text is cut while typed until it reads as a
// number in the program's German form ("12,5"), whatever the process
// locale; so a "." cannot be typed. Capitals. No beep, no notice.
#include <QLineEdit>

namespace shell {

class TFloatInp : public QLineEdit {
  Q_OBJECT

 public:
  explicit TFloatInp(QWidget* parent = nullptr);

 private slots:
  void EditChange();

 private:
  bool applying_ = false;
};

}  // namespace shell
