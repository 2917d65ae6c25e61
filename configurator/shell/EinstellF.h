#pragma once
// "Einstellungen": the project window of the configuration program. Its
// pages list and edit the objects, views and macros; it lives for the
// whole run and its view list is the working copy of the views.
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <map>
#include <memory>

#include "configurator/shell/controls/ExtListBox.h"
#include "configurator/shell/core/MacrosPage.h"
#include "configurator/shell/core/ObjectsPage.h"
#include "configurator/shell/core/Settings.h"
#include "configurator/shell/core/ViewsPage.h"

namespace shell {

// The German order of list texts (QCollator, without regard to case).
std::vector<std::size_t> germanListOrder(const std::vector<std::string>& texts);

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

  // The window's events (run by Qt; tests call them as the events come).
  void FormShow();
  void FormActivate();
  void FormDeactivate();

  ObjectsPage& objects() { return *objects_; }
  ViewsPage& views() { return *views_; }
  MacrosPage& macros() { return *macros_; }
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
  std::map<QWidget*, std::function<void()>> pageExit_;
  QWidget* currentPage_ = nullptr;
  bool programChange_ = false;
};

}  // namespace shell
