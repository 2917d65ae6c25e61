#pragma once
// "Hardware-Module": the module types on the left by system, the project's
// modules on the right by gateway with type, picture and address; each
// module opened in the dialog of its kind, deleted or marked reset.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "configurator/hardware/core/CentralImport.h"
#include "configurator/hardware/core/LightGateways.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/ui/ModuleDialogs.h"
#include "configurator/hardware/ui/ModuleListModels.h"
#include "configurator/model/ProjectListener.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListView;
class QPlainTextEdit;
class QPushButton;

namespace hardware {

class TModulAuswF : public QDialog, private model::ProjectListener {
 public:
  // refs: the references window's check before a module goes.
  TModulAuswF(model::Project& project, ModuleReferences& refs, QWidget* parent = nullptr);
  ~TModulAuswF() override;

  // Builds the catalogue once at start and fills the left list.
  void InitAll();
  // Refills the right list by the chosen gateway.
  void RefreshBox();
  // Empties the right list and the chosen module's panels (before the
  // project's modules go).
  void clearModuleBox();
  bool CanDeleteModule(const model::TPSModul& module) { return hardware::CanDeleteModule(module, refs_); }
  void MakeUniqueObjName(std::string& name) const { hardware::MakeUniqueObjName(project_, name); }

  // The module dialogs (default: the program's registry).
  void setDialogs(const ModuleDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &ModuleDialogs::program(); }
  // Refills the object list of the settings window after a deletion.
  void setObjectListRefresh(std::function<void()> refresh) { fillObjLb_ = std::move(refresh); }
  // Receives "EditPgm:" + code while the debug trace is on (default: log level 1).
  void setDebugTrace(std::function<void(const std::string&)> trace) { debugTrace_ = std::move(trace); }

  // The imports from the central and the gateways: through lib, with the
  // BidCoS service of this PC among services (may be null). Until this is
  // called the import buttons stay off.
  void setCentral(CommLib* lib, platform::ServiceManager* services, const platform::TimeSource* clock);
  CentralImport* centralImport() { return import_.get(); }

  // The window's module builds (the kept device-type file and definition
  // line live as long as the window).
  ModuleBuilder& builder() { return builder_; }

  std::string MemCurCentIP;
  bool WngManModulSelect = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A module changed elsewhere (renamed by the object editor): the list
  // follows while the window shows.
  void changed(model::ProjectList list, std::size_t index) override;
  void FormActivate();
  void FillModulTypeList();
  void GetModulBtnClick();
  void ModulAuswLBClick();
  void ModulBoxClick();
  void EditModulBtnClick();
  void DelModulBtnClick();
  void DelAllModulBtnClick();
  void ResetModulesBtClick();
  void GetCentDevBtClick();
  void GetAllInterfDevBtClick();
  ImportOptions importOptions() const;
  void afterImport();
  void toggleReset();
  int selectedRow() const;
  void selectRow(int row);
  void colourMemo(bool reset);
  void showPicture(QLabel* image, const std::string& resName);
  void updateEditButton();

  model::Project& project_;
  ModuleReferences& refs_;
  const ModuleDialogs* dialogs_ = &ModuleDialogs::program();
  std::function<void()> fillObjLb_;
  std::function<void(const std::string&)> debugTrace_;
  ModuleCatalogBuild catalog_;
  ModuleBuilder builder_{project_};
  std::unique_ptr<CentralQueries> queries_;
  std::unique_ptr<CentralImport> import_;
  std::unique_ptr<GatewayClient> gatewayClient_;
  std::unique_ptr<LightModuleBuilder> lightBuilder_;
  std::unique_ptr<LightImport> lightImport_;
  ModuleTypeModel* types_;
  ModuleModel* modules_;

  QLabel* SystemLb;
  QComboBox* SystemSelCB;
  QCheckBox* cbAlphaSort;
  QListView* ModulAuswLB;
  QLabel* SelModImg;
  QPushButton* GetModulBtn;
  QListView* Modulbox;
  QLabel* InterfLb;
  QComboBox* InterfModulCB;
  QLabel* UseModImg;
  QPlainTextEdit* ShowModulTypMB;
  QLabel* pnHardwareAddr;
  QPushButton* EditModulBtn;
  QPushButton* DelModulBtn;
  QPushButton* DelAllModulBtn;
  QPushButton* ResetModulesBt;
  QComboBox* InterfaceCB;
  QPushButton* GetCentDevBt;
  QPushButton* GetAllInterfDevBt;
  QCheckBox* ImportVirtModCB;
  QCheckBox* CBNoNames;
  QPushButton* CloseBtn;
  QPushButton* HelpBtn;
};

}  // namespace hardware
