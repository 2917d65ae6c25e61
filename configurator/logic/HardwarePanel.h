#pragma once
// The object editor's panel "Hardware-Modul": the module and address of
// the object's device, and for advanced users the manual assignment of a
// module or the change of the device.
#include <QFrame>
#include <functional>

#include "configurator/logic/ObjDefPages.h"

class QLabel;
class QPushButton;

namespace logic {

class TfmDevice;
class TfmSelectModule;

class THardwarePanel : public QFrame, public ObjDefPage {
  Q_OBJECT

 public:
  THardwarePanel(model::Project& project, platform::UserPort& port);

  QWidget* widget() override { return this; }
  QString title() const override { return "Hardware-Modul"; }
  std::string helpKeyword() const override { return "Seite Allgemein"; }
  void load(ObjectWorkingCopy& copy) override;
  void typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) override;
  void store(ObjectWorkingCopy& copy) override;

  // The module choice and the device dialog shown modally (true on OK);
  // tests replace them.
  std::function<bool(TfmSelectModule&)> ExecSelectModule;
  std::function<bool(TfmDevice&)> ExecDevice;

 public slots:
  void btConnectToHdwClick();

 private:
  void showDevice(const model::TPSObj& obj);

  model::Project& project_;
  platform::UserPort& port_;
  ObjectWorkingCopy* copy_ = nullptr;
  bool warned_ = false;  // the warning was answered "Ja" in this opening
  QLabel* lbHardwareName;
  QLabel* lbHardwareAddr;
  QPushButton* btConnectToHdw;
};

ObjDefPageFactories::Factory HardwarePanelFactory();

}  // namespace logic
