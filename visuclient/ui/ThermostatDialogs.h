#pragma once
// The set-point dialogs of the thermostat elements: TRoomContrWinF (a
// tool window) picks a set point; TFHTContrWinF (borderless) also shows
// the current temperature and the mode, and asks for the end of the two
// "Dauer" modes. Both stay on top; the caller places them.
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

using DateTimeClock = std::function<QDateTime()>;

// What the two dialogs share: the name label, the set-point list and the
// buttons.
class TThermostatDialog : public QDialog {
 public:
  int OKBtnTop = 0;
  int StdHeight = 0;
  int AktSteGridCol = 0;
  int AktSteGridRow = 0;
  double Sollwert = 0;

  QLabel* ObjNamLb;
  QComboBox* SollTempCB;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

 protected:
  TThermostatDialog(bool radiator, const ClientFormat& format, QWidget* parent);
  void selectSetPoint();
  void CancelBtnClick() { reject(); }
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The form's size as designed, kept by FormClose.
  void FormCreate();

  const ClientFormat format_;
};

class TRoomContrWinF : public TThermostatDialog {
 public:
  explicit TRoomContrWinF(const ClientFormat& format, QWidget* parent = nullptr);
  void Init();
  // OK: "Off" 0.0, "On" 100.0, else the entry; without an entry the set
  // point stays.
  void OKBtnClick();
};

struct TFHTRec {
  double SetPoint = 0, KomfTemp = 0, AbsTemp = 0, CurTemp = 0, FenstTemp = 0;
  int Modus = 0;
  unsigned char FenstStat = 0;
  int Koffer = 0;
};

class TFHTContrWinF : public TThermostatDialog {
 public:
  TFHTContrWinF(const ClientFormat& format, DateTimeClock clock, QWidget* parent = nullptr);

  TPSObj* ObjP = nullptr;
  double hr = 0;
  TFHTRec AktFHTRec;

  QComboBox* ModusCB;
  QLabel* IstTempPnl;
  QFrame* KofferPnl;
  QDateEdit* DateTimePicker;
  QComboBox* KoffTimeCB;
  QPushButton* OKKoffBtn;
  QPushButton* CancelKoffBtn;

  void Init(TPSObj& obj);
  void FormShow();
  void SollTempCBExit();
  void ModusCBChange();
  void ModusCBExit();
  void OKKoffBtnClick();
  void CancelKoffBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showKoffer(bool dateNotTime);
  DateTimeClock clock_;
};

}  // namespace visu
