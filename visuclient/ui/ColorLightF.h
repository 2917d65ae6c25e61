#pragma once
// "Farblicht" (TfmColorLight): state, brightness, hue, saturation and
// colour temperature of a colour light or a dimmer with colour
// temperature, reported while the dialog is open; "Farbauswahl"
// (TfmSelectColor7): one of seven colours or off. Both are made once and
// reach the element controls as their light-dialog hook.
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <array>

#include "visual/LightDialogs.h"
#include "visuclient/core/ColorLightRules.h"
#include "visuclient/ui/ModalDialogs.h"

namespace visu {

// The ellipse on the bulb picture, filled with the chosen colour.
class TBulbShape : public QWidget {
 public:
  explicit TBulbShape(QWidget* parent) : QWidget(parent) {}
  QColor Brush = Qt::gray;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TfmColorLight : public QDialog {
 public:
  explicit TfmColorLight(QWidget* parent = nullptr);

  int State = 0;
  int ColorMode = 0;
  int Bright = 0;
  int Hue = 0;
  int Sat = 0;
  int ColorTemp = 2000;
  int IdxVal = 0;
  int DevCode = 0;
  int ValCode = 0;
  visual::TChangeColorLightEvent ValChanged;

  QLabel* Image1;
  TBulbShape* shBulb;
  QCheckBox* cbState;
  QLabel* imFarbe;
  QLabel* imTemp;
  QLabel* Label1;
  QLabel* lbBright;
  QSlider* tbBright;
  QLabel* lbHueTxt;
  QLabel* lbHue;
  QSlider* tbHue;
  QLabel* imColor;
  QLabel* lbSatTxt;
  QLabel* lbSat;
  QSlider* tbSat;
  QLabel* lbColorTempTxt;
  QLabel* lbColorTemp;
  QSlider* tbColorTemp;
  QLabel* imColorTemp;
  QPushButton* btCancel;
  QPushButton* btOK;
  QTimer* Timer1;

  // The controls from the fields, without reports.
  void FormShow();
  void Timer1Timer();
  const ReportDelay& Delay() const { return delay_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void cbStateClick();
  void tbBrightChange();
  void tbHueChange();
  void tbSatChange();
  void tbColorTempChange();
  void btOKClick();
  void restartDelay();
  void report();
  void showMode();
  void paintBulb();

  ReportDelay delay_;
};

class TfmSelectColor7 : public QDialog {
 public:
  explicit TfmSelectColor7(QWidget* parent = nullptr);

  int CurColor = 0;
  // shOff, shBlue, shGreen, shCyan, shRed, shviolet, shyellow, shwhite.
  std::array<QFrame*, 8> Fields{};

  void FormShow();
  // The border width of a field (1, or 4 for the current colour).
  int BorderOf(int index) const;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::array<int, 8> borders_{};
};

// The hook of the element controls: the two dialogs, made once.
class ClientLightDialogs : public visual::LightDialogHook {
 public:
  ClientLightDialogs();
  ~ClientLightDialogs() override;
  bool SelectColor7(int& color7) override;
  bool ColorLight(visual::ColorLightDialogData& data) override;

  TfmColorLight fmColorLight;
  TfmSelectColor7 fmSelectColor7;
  // Where the dialogs run, so that closing the view windows ends them; none:
  // a plain exec().
  ModalDialogs* Dialogs = nullptr;

 private:
  int run(QDialog& dialog) { return Dialogs != nullptr ? Dialogs->Run(dialog) : dialog.exec(); }
};

}  // namespace visu
