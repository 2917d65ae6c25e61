#pragma once
// "Einstellungen": the project window of the configuration program. Its
// pages list and edit the objects, views and macros; it lives for the
// whole run and its view list is the working copy of the views.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <map>
#include <memory>

#include "configurator/shell/controls/ExtListBox.h"
#include "configurator/shell/core/GeneralPage.h"
#include "configurator/shell/core/GeoPos.h"
#include "configurator/shell/core/MacrosPage.h"
#include "configurator/shell/core/ObjectsPage.h"
#include "configurator/shell/core/Settings.h"
#include "configurator/shell/core/ViewsPage.h"

namespace shell {

class TfmPubHolis;

class TEinstellF : public QDialog {
  Q_OBJECT

 public:
  // parts.port asks inputs with the input kinds of ShowInputDialog.
  TEinstellF(model::Project& project, SettingsParts parts, QWidget* parent = nullptr);
  ~TEinstellF() override;

  std::function<void(const std::string& keyword)> openHelp;

  // Public operations of the other windows.
  void Init();
  void Clear();
  void FillObjLb();
  // Deletes one current time-table file (the PC-mode run).
  void DeletePCModeTT(const std::string& TT);

  // The window's events (run by Qt; tests call them as the events come).
  void FormShow();
  void FormActivate();
  void FormDeactivate();

  ObjectsPage& objects() { return *objects_; }
  ViewsPage& views() { return *views_; }
  MacrosPage& macros() { return *macros_; }
  GroupsPage& groups() { return *groups_; }
  GeoLocation& location() { return *geo_; }
  std::string BitMapPath;

  QTabWidget* PageControl1;
  QWidget *ViewsPg, *ObjectsPg, *MacroPg;
  QPushButton *HelpBtn1, *btClose;
  // Objects page.
  QListWidget* ObjLB;
  QPushButton *ModulSelBtn, *RelObjBtn, *ObjEditStdBt, *NewObjBtn, *ObjBearbBtn, *RenameObjBtn, *DeleteObjBtn,
      *CopyBt, *TypDefBtn, *SpecialMacrosBt;
  QFrame *ObjProfPnl, *SpecPanel;
  QCheckBox *ShowUnusedObjCB, *DebugCB, *AnzSACB, *AnzSUCB;
  // Views page.
  TExtListBox* AnsichtLB;
  QPushButton *NewAnsBtn, *RenameBtn, *AnsDelBtn, *LayOutBtn, *BitmapBtn, *DelBitMBtn, *BKColorBtn,
      *StandardVisuBt;
  QLabel *PreviewIm, *PictPath;
  QFrame* ColorPnl;
  // Macros page.
  QListWidget* MakroLB;
  QPushButton *NewMakroBtn, *EditMakroBtn, *RenameMakroBtn, *DelMakroBtn, *MacroTimesBtn;
  // General page.
  QWidget* GeneralPg;
  QCheckBox *ShowHintCB, *MainVorneCB, *AutoSaveCB, *AutoLoadCB, *PCModeAutostartCB, *MenMakroManCB,
      *WriteMsgFileCB, *MultiProjModeCB, *SaveReloadExeValsCB, *NoHdwRequestCB, *HistoryCB, *cbSQLiteHistory,
      *SaveSPGOnCentCB;
  QSpinBox *SaveFilesCountSE, *AutoSaveMinutesSE, *seRequestLimit;
  QLabel *RequestLimitLb1, *RequestLimitLb2, *EditorFontLb, *GeoLLb, *GeoBLb;
  QFrame* pnHistory;
  QLineEdit* edIPSQLiteServer;
  QComboBox *PLZBox, *CountryCB;
  QListWidget* GroupLB = nullptr;
  QPushButton *FontBtn, *EMailCfgBt, *btPubHolis, *AnwSimBtn, *AstroBtn, *NewGroupBt, *DelGroupBt;
  // Folders page.
  QWidget* DirectoriesPg;
  QLineEdit *SysLibBMPEdt, *SysLibDATEdt, *PaintPathEdt;
  QPushButton *SearchBMPBtn, *SearchDatBtn, *SearchPaintBtn;
  // Security page.
  QWidget* SecdataPg;
  QFrame *pnApps, *pnVPNService;
  QLineEdit *edSMSCode, *AppUserEd, *AppPasswEd, *edVPNToken, *edVPNSubdomain;
  QLabel* PasswLb = nullptr;
  QComboBox* coVPNServer;
  QPushButton* UserPanorelBt;
  // PC-mode page.
  QWidget* PCModeSettingsPg;
  QCheckBox *DelObjTTCB, *DelMacTTCB, *DelPSiTTCB;
  QPushButton* DelPCModeTimeTabsBt;
  // The holidays window, created at its first use.
  TfmPubHolis* pubHolis() { return pubHolis_.get(); }

  void SetButtonStates();
  void ApplyAccessMask();
  // Shows the selected view (AnsichtLBClick).
  void showView();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildObjectsPage();
  QWidget* buildViewsPage();
  QWidget* buildMacroPage();
  QWidget* buildGeneralPage();
  QWidget* buildDirectoriesPage();
  QWidget* buildSecurityPage();
  QWidget* buildPCModePage();
  void initGeneralPage();
  void generalPageExit();
  void showLocation();
  void showGroups();
  void securityPageShow();
  void securityPageExit();
  void directoriesPageExit();
  void okClicked();
  QCheckBox* flagBox(const char* control) const;
  void connectFlagBoxes();
  bool pagesEventFilter(QObject* watched, QEvent* event);
  void onClick(QPushButton* b, const std::function<void()>& f);
  // Runs f once the page that the focus leaves has run its exit handler.
  void leavePageThen(const std::function<void()>& f);
  void pageChanged(int index);
  void showObjects();
  void showMacros();
  void syncViewOrder();
  void showViews();
  void macroPageShow();
  bool lockedBit(std::int32_t bit) const;

  model::Project& project_;
  SettingsParts parts_;
  std::unique_ptr<ObjectsPage> objects_;
  std::unique_ptr<ViewsPage> views_;
  std::unique_ptr<MacrosPage> macros_;
  std::unique_ptr<GroupsPage> groups_;
  std::unique_ptr<GeoLocation> geo_;
  std::unique_ptr<TfmPubHolis> pubHolis_;
  std::map<QWidget*, std::function<void()>> pageExit_;
  QWidget* currentPage_ = nullptr;
  bool programChange_ = false;
};

}  // namespace shell
