#pragma once
// The generic input dialog "Eingabe": one long-lived window that asks for
// a line of text under a character rule, a choice from a list or a number.
// The caller sets the public fields, calls Init() and shows it; the result
// fields hold only after an OK result. Its text field's notices come to
// inputCheck and show in the status line.
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

#include "configurator/shell/controls/ExtInpEdt.h"

namespace shell {

class TEingabeF : public QDialog {
  Q_OBJECT

 public:
  explicit TEingabeF(QWidget* parent = nullptr);

  // The one instance of the program, made on first use.
  static TEingabeF& instance();

  int InpArt = 0;
  int InpAnz = 0;
  int InpWert = 0;
  int MinVal = 0, MaxVal = 0, Step = 1;
  QString InpBez;
  QString InpStr;
  QString ACaption;
  QPointer<QObject> ParentHandle;  // receives EingabeOK(int,int) when set
  int VarIdx = 0;

  // Prepares the window for InpArt (see InputKinds).
  void Init();

  QFrame* EingPnl;
  QLabel* BezLb;
  TExtInpEdt* EingFeld;
  QSpinBox* ValueSE;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QStatusBar* StatusBar;
  QListWidget* UsrInpLBox;

 signals:
  // Enter in the list: wParam 10, lParam 0.
  void EingabeOK(int wParam, int lParam);

 public slots:
  void OKBtnClick();
  void CancelBtnClick();
  void UsrInpLBoxClick();
  // Shows the window without making it modal.
  void EingAnf();
  // The text field's notices: the status line.
  void inputCheck(int inputId, int state);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  void UsrInpLBoxKeyDown();
  void storeResult();
};

}  // namespace shell
