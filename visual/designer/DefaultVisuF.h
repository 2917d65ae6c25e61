#pragma once
// "Viualisierungsdarstellung": the look of an element kind (defaults mode,
// Mode 1) or of one object's element (object mode, Mode 2), with a live
// demo of the kind. Protocol: the caller sets the public fields (object
// mode: ActFormIdx, ObjWidth, ObjHeight, DemoPnl, then InitObjMode), shows
// the dialog and after OK reads DemoPnl, ObjWidth and ObjHeight; defaults
// mode stores into the project's default looks.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <optional>
#include <string>

#include "configurator/model/Project.h"
#include "visual/Panel.h"
#include "visual/designer/core/LookRules.h"

namespace designer {

class TDefaultVisuF : public QDialog {
  Q_OBJECT

 public:
  explicit TDefaultVisuF(model::Project* project, QWidget* owner = nullptr);

  int& Mode;
  int ActFormIdx = 0;
  int ObjWidth = 0, ObjHeight = 0;
  std::string ActObjDescr = kDefaultObjDescr;
  std::string ActTypInfo, ActTypInfoB;
  model::TVisuForm& DemoPnl;

  void InitObjMode(bool WithPlan);

  QFrame* FramePn;
  QComboBox* VisuFormCB;
  QPushButton* HeadFontBt;
  QLabel* HeadFontLb;
  QSpinBox* WidthSE;
  QSpinBox* HeightSE;
  QLabel* ButtonColorLb;
  visual::TPanel* ButtonColorPn;
  QFrame* PanelPn;
  QComboBox* BevelInnerCB;
  QComboBox* BevelOuterCB;
  QSpinBox* BevelWidthSE;
  QSpinBox* BorderWidthSE;
  QCheckBox* BorderCB;
  visual::TPanel* PanelColorPn;
  QCheckBox* NoHeadlineCB;
  QPushButton* ValFontBt;
  QLabel* ValFontLb;
  QLabel* ValColorLb;
  visual::TPanel* ValColorPn;
  QCheckBox* ValueShownCB;
  QCheckBox* ThirdCB;
  QWidget* DemoArea;
  QPushButton* OKBt;

  // The demo now shown (nullptr: none).
  QWidget* Demo() const { return demo_; }
  int ActDemoForm() const { return session_.ActDemoForm(); }

  // The font dialog and the colour dialog; none when cancelled (tests
  // replace them).
  std::function<std::optional<QFont>(const QFont&)> PickFont;
  std::function<std::optional<model::Colour>(model::Colour)> ChooseColour;

 public slots:
  void OKBtClick();
  void VisuFormCBChange();
  void HeadFontBtClick();
  void ValFontBtClick();
  void PanelColorPnClick();
  void ButtonColorPnClick();
  void ValColorPnClick();
  void ControlChanged();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void showKind(int k);
  void setControls();
  void rebuild();
  void removeDemo();
  void buildDemo();
  void placeDemo();
  void pickFont(model::TFontInfo& font);
  void pickColour(model::Colour& colour);

  model::Project* project_;
  LookSession session_;
  QPointer<QWidget> demo_;
  bool loading_ = false;
  bool withPlan_ = true;
};

}  // namespace designer
