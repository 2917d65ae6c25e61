#pragma once
// "Wenn - Bedingung bearbeiten": the condition line of a block, one or two
// comparison terms.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "configurator/logic/core/Condition.h"

class QComboBox;
class QDateEdit;
class QMenu;
class QStatusBar;
class QStringListModel;

namespace platform {
class UserPort;
}
namespace shell {
class TClockInpE;
}

namespace logic {

// The sorted entries kept between openings of the dialog (their texts
// are kept by qTexts). A dialog given none uses one shared by all: it is
// checked against the project at each opening.
struct WennBedCache {
  ConditionEntryCache entries;
};

class TWennBedF : public QDialog {
  Q_OBJECT

 public:
  TWennBedF(const model::Project& project, platform::UserPort& port, QWidget* parent = nullptr,
            WennBedCache* cache = nullptr);
  ~TWennBedF() override;
  void Init1();
  void Init(const std::string& oldCondition);

  std::string AktAnw;
  bool NoExit = false;
  const model::TPSObj* AktObj1 = nullptr;
  const model::TPSObj* AktObj2 = nullptr;
  int VarIdx1 = kVarNone, VarIdx2 = kVarNone;
  // The device of a switching duration (the choice dialog in mode 4);
  // empty when none was chosen. Tests replace it.
  std::function<std::string()> ChooseDevice;

 public slots:
  void ObjCBClick();
  void ObjCB2Click();
  void VerglOpClick();
  void VerglOp2Click();
  void SunsetClick();
  void SunriseClick();
  void OKBtnClick();
  void CancelBtnClick();
  void inputCheck(int inputId, int state);

 private:
  struct RowControls {
    QComboBox* obj;
    QComboBox* op;
    QComboBox* value;
    QDateEdit* date;
    shell::TClockInpE* clock;
  };
  void chooseEntry(int row);
  void chooseOp(int row);
  void fillEntries();
  void refreshRow(int row);
  void takeEntries();
  void putSun(const char* letters);

  const model::Project& project_;
  platform::UserPort& port_;
  WennBedCache* cache_;
  std::unique_ptr<ConditionModel> model_;
  RowControls rows_[2];
  QStringListModel* entries_;  // the entries of both rows' object lists
  QComboBox* VerknBox;
  QMenu* SunNeu;
  QStatusBar* StatusBar;
};

}  // namespace logic
