/*
 * Joins the widgets of the tab pages with the one project they edit. The widgets are plain public
 * pointers, while the logic for objects, views, macros, groups and location sits in separate
 * objects that the dialog owns and hands out by reference. Build methods create a page each, init
 * and show methods copy project values into the widgets, and exit methods copy them back. An edit
 * can therefore still sit in a widget without being in the project, which is why leaving a page
 * has to come before any action that relies on the stored values.
 */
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
  // Defined out of line because pubHolis_ owns a type that is only declared here; unique_ptr needs
  // the complete type to delete it.
  ~TEinstellF() override;

  // Read when a help request or the user administration button needs it, not at construction, so
  // it may be set after the dialog is built.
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
  // Needs initGeneralPage to have run, since that creates geo_. Each further run replaces the
  // object, so don't keep the returned reference across it.
  GeoLocation& location() { return *geo_; }
  std::string BitMapPath;

  // The widget pointers are null until the build method of their page has run. Qt's parent chain
  // owns the widgets once they are in a layout, so they must not be deleted through these
  // pointers.
  QTabWidget* PageControl1 = nullptr;
  QWidget *ViewsPg = nullptr, *ObjectsPg = nullptr, *MacroPg = nullptr;
  QPushButton *HelpBtn1 = nullptr, *btClose = nullptr;
  // Objects page.
  QListWidget* ObjLB = nullptr;
  QPushButton *ModulSelBtn = nullptr, *RelObjBtn = nullptr, *ObjEditStdBt = nullptr, *NewObjBtn = nullptr,
              *ObjBearbBtn = nullptr, *RenameObjBtn = nullptr, *DeleteObjBtn = nullptr, *CopyBt = nullptr,
              *TypDefBtn = nullptr, *SpecialMacrosBt = nullptr;
  QFrame *ObjProfPnl = nullptr, *SpecPanel = nullptr;
  QCheckBox *ShowUnusedObjCB = nullptr, *DebugCB = nullptr, *AnzSACB = nullptr, *AnzSUCB = nullptr;
  // Views page.
  TExtListBox* AnsichtLB = nullptr;
  QPushButton *NewAnsBtn = nullptr, *RenameBtn = nullptr, *AnsDelBtn = nullptr, *LayOutBtn = nullptr,
              *BitmapBtn = nullptr, *DelBitMBtn = nullptr, *BKColorBtn = nullptr, *StandardVisuBt = nullptr;
  QLabel *PreviewIm = nullptr, *PictPath = nullptr;
  QFrame* ColorPnl = nullptr;
  // Macros page.
  QListWidget* MakroLB = nullptr;
  QPushButton *NewMakroBtn = nullptr, *EditMakroBtn = nullptr, *RenameMakroBtn = nullptr,
              *DelMakroBtn = nullptr, *MacroTimesBtn = nullptr;
  // General page.
  QWidget* GeneralPg = nullptr;
  QCheckBox *ShowHintCB = nullptr, *MainVorneCB = nullptr, *AutoSaveCB = nullptr, *AutoLoadCB = nullptr,
            *PCModeAutostartCB = nullptr, *MenMakroManCB = nullptr, *WriteMsgFileCB = nullptr,
            *MultiProjModeCB = nullptr, *SaveReloadExeValsCB = nullptr, *NoHdwRequestCB = nullptr,
            *HistoryCB = nullptr, *cbSQLiteHistory = nullptr, *SaveSPGOnCentCB = nullptr;
  QSpinBox *SaveFilesCountSE = nullptr, *AutoSaveMinutesSE = nullptr, *seRequestLimit = nullptr;
  QLabel *RequestLimitLb1 = nullptr, *RequestLimitLb2 = nullptr, *EditorFontLb = nullptr, *GeoLLb = nullptr,
         *GeoBLb = nullptr;
  QFrame* pnHistory = nullptr;
  QLineEdit* edIPSQLiteServer = nullptr;
  QComboBox *PLZBox = nullptr, *CountryCB = nullptr;
  QListWidget* GroupLB = nullptr;
  QPushButton *FontBtn = nullptr, *EMailCfgBt = nullptr, *btPubHolis = nullptr, *AnwSimBtn = nullptr,
              *AstroBtn = nullptr, *NewGroupBt = nullptr, *DelGroupBt = nullptr;
  // Folders page.
  QWidget* DirectoriesPg = nullptr;
  QLineEdit *SysLibBMPEdt = nullptr, *SysLibDATEdt = nullptr, *PaintPathEdt = nullptr;
  QPushButton *SearchBMPBtn = nullptr, *SearchDatBtn = nullptr, *SearchPaintBtn = nullptr;
  // Security page.
  QWidget* SecdataPg = nullptr;
  QFrame *pnApps = nullptr, *pnVPNService = nullptr;
  QLineEdit *edSMSCode = nullptr, *AppUserEd = nullptr, *AppPasswEd = nullptr, *edVPNToken = nullptr,
            *edVPNSubdomain = nullptr;
  QLabel* PasswLb = nullptr;
  QComboBox* coVPNServer = nullptr;
  QPushButton* UserPanorelBt = nullptr;
  // PC-mode page.
  QWidget* PCModeSettingsPg = nullptr;
  QCheckBox *DelObjTTCB = nullptr, *DelMacTTCB = nullptr, *DelPSiTTCB = nullptr;
  QPushButton* DelPCModeTimeTabsBt = nullptr;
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
  // Fills the folder edits as well as the general page, and creates geo_; showLocation must not be
  // called before it.
  void initGeneralPage();
  void generalPageExit();
  void showLocation();
  void showGroups();
  void securityPageShow();
  void securityPageExit();
  void directoriesPageExit();
  void okClicked();
  // Gives null when none of the searched pages has a check box of that name, so callers test the
  // result.
  QCheckBox* flagBox(const char* control) const;
  void connectFlagBoxes();
  // True means the event is used up; false lets it go on to the widget.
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

  // A reference, not a copy: the pages write straight into the caller's project, which has to
  // outlive the dialog.
  model::Project& project_;
  // Holds optional services. The pages test files, logic, showHints and stayOnTop before use and
  // hide buttons or skip calls without them, but port is dereferenced untested and has to be set.
  SettingsParts parts_;
  std::unique_ptr<ObjectsPage> objects_;
  std::unique_ptr<ViewsPage> views_;
  std::unique_ptr<MacrosPage> macros_;
  std::unique_ptr<GroupsPage> groups_;
  std::unique_ptr<GeoLocation> geo_;
  // Null until the first click on btPubHolis; later clicks reuse the same window.
  std::unique_ptr<TfmPubHolis> pubHolis_;
  std::map<QWidget*, std::function<void()>> pageExit_;
  QWidget* currentPage_ = nullptr;
  bool programChange_ = false;
};

}  // namespace shell
