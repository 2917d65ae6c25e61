#pragma once
// The object editor's page "Visualisierung": the object's visual forms
// ("Darstellung"), its placements in views ("Ansichten"), the settings of
// the selected form that fit the object's kind, the state pictures, and
// the hand-off of a form's frame and fonts to the look dialog.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "configurator/logic/ObjDefPages.h"
#include "configurator/logic/core/VisuForms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
namespace visual {
class TPanel;
}
namespace designer {
class TDefaultVisuF;
}

namespace logic {

class TRadioGroup;
class TSelPictureF;
class TStatePicturesPanel;

class TVisuPage : public QWidget, public ObjDefPage {
  Q_OBJECT

 public:
  TVisuPage(model::Project& project, platform::UserPort& port, TSelPictureF& pictures);

  QWidget* widget() override { return this; }
  QString title() const override { return "Visualisierung"; }
  std::string helpKeyword() const override { return "Seite Visualisierung"; }
  void load(ObjectWorkingCopy& copy) override;
  void typeEvaluated(ObjectWorkingCopy& copy, const TypeEvaluation& e, bool first) override;
  void preselect(ObjectWorkingCopy& copy, int visuIdx, int viewIdx, bool viewListEnabled) override;
  void store(ObjectWorkingCopy& copy) override;

  // The colour dialog (none: cancelled) and the look dialog shown modally
  // (true on OK); tests replace them.
  std::function<std::optional<model::Colour>(model::Colour)> ChooseColour;
  std::function<bool(designer::TDefaultVisuF&)> ExecLook;
  // The name of a new form ("Eingang", "Darstellung"): false when
  // cancelled. The program's input dialog near the mouse by default.
  std::function<bool(std::string& name)> AskVisuName;
  TStatePicturesPanel& statePictures() { return *ImagePn; }

  bool NoClickChange = false;
  int OldDisplayIndex = -1;

  char CurVisuKind() const;
  void SelectOutputByKind(char letter);
  void UpdatePanels();
  void ShowVisuForm(int i);
  void StoreVisuForm(int i);
  void FillDisplayList();
  void LoadViewsAndForms();

 public slots:
  void DisplayLBClick();
  void NewVisuBTClick();
  void DelVisuBtClick();
  void ViewLBClick();
  void AddViewBtClick();
  void SelectViewBtClick();
  void Button1Click();
  void RemoveViewBtClick();
  void ConnectViewBtClick();
  void NumOutRBClick();
  void OutputFormRGClick();
  void BarColorLowPnClick();
  void BarColorHighPnClick();
  void MinValSEChange();
  void MaxValSEChange();
  void VisuDefBtClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  model::TPSObj& obj() { return copy_->work(); }
  int selectedForm() const;  // index into VisuForm, -1 none
  int selectedView() const;  // index into Plan, -1 none
  void selectFormRow(int row);
  void selectFormIndex(int i);
  void showRange();
  void setInputModes(bool withText);
  void pickColour(visual::TPanel* panel);
  void hideSelectView();
  ElementSize textSize() const;

  model::Project& project_;
  platform::UserPort& port_;
  ObjectWorkingCopy* copy_ = nullptr;
  std::string type_;
  bool picturesShown_ = true;
  std::vector<int> formIdx_;  // DisplayLB row -> VisuForm index

  QListWidget* DisplayLB;
  QPushButton *NewVisuBT, *DelVisuBt;
  QListWidget* ViewLB;
  QPushButton *AddViewBt, *RemoveViewBt;
  QToolButton* ConnectViewBt;
  QPushButton* VisuDefBt;
  QFrame* ListsPn;
  QFrame* SelectViewPn;
  QListWidget* SelectViewLB;
  QFrame* CheckPn;
  QCheckBox* DisableInputCB;
  QFrame* NumberPn;
  TRadioGroup *NumOutRB, *NumValRB, *GaugeDirRG;
  QLabel *MinValLb, *MaxValLb;
  QSpinBox *MinValSE, *MaxValSE;
  QLabel *BarColorLb, *BarColorNamesLb, *BarColorSwitchValLb;
  visual::TPanel *BarColorLowPn, *BarColorHighPn;
  QSpinBox* BarColorSwitchValSE;
  QFrame* StringPn;
  QSpinBox *PanelCharsSE, *PanelRowsSE;
  QFrame* UserValPn;
  TRadioGroup *OutputFormRG, *BSInputRG;
  TStatePicturesPanel* ImagePn;
};

// The factory of the page for TObjDefF; pictures is the program's one
// picture choice.
ObjDefPageFactories::Factory VisuPageFactory(TSelPictureF& pictures);

}  // namespace logic
