#pragma once
// "e-mail senden": address and text lines of a mail.
#include <QDialog>
#include <string>

class QPlainTextEdit;
class QStatusBar;

namespace platform {
class UserPort;
}
namespace shell {
class TExtInpEdt;
}

namespace logic {

class TSendEmailF : public QDialog {
  Q_OBJECT

 public:
  explicit TSendEmailF(platform::UserPort& port, QWidget* parent = nullptr);
  void Init(const std::string& oldStatement);

  std::string AktAnw;

 public slots:
  void emailAdrExit();
  void OKBtnClick();
  void inputCheck(int, int) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void limitText();

  platform::UserPort& port_;
  std::string subject_;  // kept from the statement read
  shell::TExtInpEdt* emailAdr;
  QPlainTextEdit* MailTxtB;
  QStatusBar* StatusBar;
};

}  // namespace logic
