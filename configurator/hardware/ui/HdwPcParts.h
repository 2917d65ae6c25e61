#pragma once
// The hardware window's parts for the programs on this PC: the "BidCos"
// page (the BidCoS service and RadioConf), the "FHZ" page (the FHZ
// interfaces and their programs) and the engine panel (engine on this PC,
// hardware off); "&Kontrollprogramm für Zentrale" starts TaskrunnerWin.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "configurator/hardware/EngineState.h"
#include "configurator/hardware/core/FhzInterfaces.h"
#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/hardware/core/PcPrograms.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/HdwWindowParts.h"

namespace hardware {

class HdwPcParts : public QObject, public HdwWindowParts {
 public:
  // services and engine may be null (no service; an engine state of its
  // own).
  HdwPcParts(model::Project& p, platform::UserPort& port, CommLib& lib, platform::ServiceManager* services,
             EngineState* engine = nullptr);
  ~HdwPcParts() override;

  QWidget* bidcosPage() override { return bidcosPage_; }
  QWidget* fhzPage() override { return fhzPage_; }
  QWidget* enginePanel() override { return enginePanel_; }
  void formShow() override;
  void formClose() override;
  void confirmOpenInput() override;
  void centralTypeChanged(const std::string& type) override;
  void controlProgram() override { pc_.StartTaskrunnerWin(); }
  bool StartFHZ2000Service() override;
  bool StartFHZ1xxxService() override;

  void SetPCTRActive(const std::string& version, bool mode);
  bool FHZTypeExists(int iType) const { return hardware::FhzTypeExists(p_, iType); }
  // Whether the run on this PC started the FHZ 1xxx program.
  void setStartedByRun(std::function<bool()> startedByRun) { startedByRun_ = std::move(startedByRun); }
  FhzPrograms& programs() { return programs_; }
  PcPrograms& pc() { return pc_; }
  // Help of the engine panel's button.
  void setHelp(std::function<void(const std::string&)> help) { help_ = std::move(help); }

  bool TaskrunnerActiveOnPC = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildBidCosPage();
  void buildFhzPage();
  void buildEnginePanel();
  void showPanels();
  void showEngine();
  void fillFhzBox(int select = -1);
  int selectedFhz() const;
  int inputKind() const;
  void setInputKind(int kind);
  void FHZNewBtClick();
  void FHZEditBtClick();
  void FHZOkBtClick();
  void openInput();
  void closeInput();
  void windowOk(bool on);
  void FHZDeleteBtClick();
  void AddrEdExit();

  model::Project& p_;
  platform::UserPort& port_;
  FhzPrograms programs_;
  PcPrograms pc_;
  FhzListEditor editor_;
  EngineState ownEngine_;
  EngineState* engine_;
  std::function<bool()> startedByRun_;
  std::function<void(const std::string&)> help_;
  bool NewFHZMode = false;
  int MemFHTCode = 0;
  int editIdx_ = -1;

  // Owned by the window once it has taken them.
  QPointer<QWidget> bidcosPage_, fhzPage_, enginePanel_;
  QLabel* BicCosServicePn = nullptr;
  QPushButton *StartBidCosBt = nullptr, *StopBidCosBt = nullptr, *ConfigBidCosBt = nullptr;
  QCheckBox* DeactivateBidCosCB = nullptr;

  QLabel *FHZPgLb = nullptr, *FHZ2000StatePn = nullptr, *FHZ1xxxStatePn = nullptr, *AddrLb = nullptr,
         *edFHZ2000IPLb = nullptr;
  QListWidget* FHZInterfLB = nullptr;
  QPushButton *FHZNewBt = nullptr, *FHZEditBt = nullptr, *FHZDeleteBt = nullptr, *FHZCheckBt = nullptr,
              *TestFHZ2000Bt = nullptr, *StartFHZ2000Bt = nullptr, *StopFHZ2000Bt = nullptr,
              *StartFHZ1xxxBt = nullptr, *StopFHZ1xxxBt = nullptr, *FHZOkBt = nullptr, *FHZCancelBt = nullptr;
  QLineEdit *edFHZ2000IP = nullptr, *FHZNameEd = nullptr, *AddrEd = nullptr;
  QGroupBox *FHZIFPn = nullptr, *InputFHZPn = nullptr, *FHZTypeRG = nullptr;
  QRadioButton* kindButtons_[3] = {nullptr, nullptr, nullptr};
  QButtonGroup* kinds_ = nullptr;
  QWidget* FHTPn = nullptr;
  QSpinBox* FHTCodeEd = nullptr;
  QTimer* CheckFHZ2000Timer = nullptr;

  QLabel *PCTRVersionLb = nullptr, *PCTaskrunnerActivePn = nullptr;
  QCheckBox* DisableHardwareCB = nullptr;
  QPushButton* PCHelpBt = nullptr;
};

}  // namespace hardware
