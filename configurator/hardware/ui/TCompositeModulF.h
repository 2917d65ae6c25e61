#pragma once
// What the composite module dialogs share: the module name, one button per
// part of the module opening that part's channel dialog on its channel
// range, the address change and OK. The caller calls Init, shows the
// dialog modally and frees it.
#include <QDialog>
#include <optional>
#include <string>

#include "configurator/hardware/core/CompositeModules.h"
#include "configurator/hardware/core/ModuleAddressChange.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace hardware {

class TCompositeModulF : public QDialog {
 public:
  model::TPSModul* ModulP = nullptr;

  // Stores the module and shows its name.
  virtual void Init(model::TPSModul* ActModulP);
  virtual void ChangeAddrBtClick() = 0;
  virtual void OKBtClick();

 protected:
  // When a part button takes over the name before its dialog opens.
  enum class NameStep { Always, WhenListed, Never };

  TCompositeModulF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent, const char* name,
                   const QString& caption);

  QPushButton* addPartButton(const char* name, const QString& caption);
  // The part button's steps: the name taken over, the channel dialog opened
  // on the range cut to the device list, the name shown again.
  void openPart(const std::optional<PartRange>& range, NameStep nameStep = NameStep::Always);
  // A button whose range lies wholly outside the device list is disabled.
  void enableFor(QPushButton* button, const std::optional<PartRange>& range);
  // Warning (when warn), input under label, the devices' addresses by rule.
  void changeAddress(DeviceAddressRule rule, bool warn, const std::string& label);
  void takeName();
  void showName();
  // Room above OK for a member's own controls.
  QVBoxLayout* extra() const { return extra_; }

  ModuleDialogContext& ctx_;
  const ModuleDialogs& dialogs_;
  QLineEdit* ModNamEd;
  QPushButton *ChangeAddrBt, *OKBt;

 private:
  QVBoxLayout *parts_, *extra_;
};

}  // namespace hardware
