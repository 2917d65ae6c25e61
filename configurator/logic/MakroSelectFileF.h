#pragma once
// A sound file to play (mode 1) or a program to start (mode 2).
#include <QDialog>
#include <functional>
#include <string>

class QLabel;

namespace platform {
class UserPort;
}
namespace shell {
class TExtInpEdt;
}

namespace logic {

class TMakroSelectFileF : public QDialog {
  Q_OBJECT

 public:
  // dataFolder: the settings' data-library folder (start of sound files).
  TMakroSelectFileF(platform::UserPort& port, std::string dataFolder, QWidget* parent = nullptr);
  void Init(int mode, const std::string& oldStatement);

  int AktModus = 1;
  std::string InitDir, AktAnw;
  // The file-open dialog: start folder and filter in, the chosen file out
  // (empty: cancelled). Tests replace it.
  std::function<QString(const QString& folder, const QString& filter)> OpenDialog;

 public slots:
  void SearchBtnClick();
  void OKBtnClick();
  void inputCheck(int, int) {}

 private:
  platform::UserPort& port_;
  std::string dataFolder_;
  QString filter_;
  QLabel* Text1Lb;
  shell::TExtInpEdt* DatNam;
};

}  // namespace logic
