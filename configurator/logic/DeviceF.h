#pragma once
// "Gerätedefinition": address, value key, data type, channel type and bus
// type of one device of a module.
#include <QDialog>

#include "configurator/model/Project.h"
#include "platform/UserPort.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace logic {

class TfmDevice : public QDialog {
  Q_OBJECT

 public:
  explicit TfmDevice(QWidget* parent = nullptr);

  model::TPSModul* CurModuleP = nullptr;
  model::TDevice* CurDeviceP = nullptr;
  model::TPSObj* CurObjP = nullptr;    // takes the channel type on OK
  platform::UserPort* Port = nullptr;  // says why OK is refused
  // The fields from CurModuleP and CurDeviceP.
  void Init();

 public slots:
  void cbBusTypeChange();
  void btOKClick();

 private:
  QLabel* lbModuleName;
  QLabel* lbAddrCap;
  QLabel* lbModAddr;
  QLabel* lbInterfCap;
  QLabel* LbInterfName;
  QLabel* lbChannel;
  QLineEdit* edChannel;
  QLineEdit* edValueKey;
  QComboBox* cbTypeDP;
  QComboBox* cbHdwTyp;
  QComboBox* cbBusType;
};

}  // namespace logic
