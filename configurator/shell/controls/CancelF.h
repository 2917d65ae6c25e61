#pragma once
// The progress window "Meldung" of hardware operations: a text, the button
// "Abbruch" and an optional count-down. Callers set Text, show the window
// and poll CancelState in their waits.
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace shell {

class TCancelF : public QDialog {
  Q_OBJECT

 public:
  explicit TCancelF(QWidget* parent = nullptr);

  QString MemCaption;
  QPointer<QObject> ParentHandle;  // receives CancelNotice(int,int) when set
  int CountDown = 0;
  QString Text;
  bool Canceled = false;
  bool CancelState = false;

  // Shows a changed Text at once.
  void ShowNewText();
  // Starts the count-down of CountDown seconds.
  void StartTimer() { Timer1->start(); }

  QLabel* TextLb;
  QPushButton* CancelBt;
  QTimer* Timer1;

 signals:
  // "Abbruch" was pressed: wParam 10, lParam 0.
  void CancelNotice(int wParam, int lParam);

 public slots:
  void CancelBtClick();
  void Timer1Timer();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
};

}  // namespace shell
