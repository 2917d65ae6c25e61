#pragma once
// The program message window "Meldung": a short message, modal or not,
// that may close itself after a number of 100 ms ticks. Messages copied to
// the message list go to messageSink (the configuration program's system
// messages; the visualisation client sets none).
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace shell {

class TShowMesF : public QDialog {
  Q_OBJECT

 public:
  explicit TShowMesF(QWidget* parent = nullptr);

  // Shows s without waiting. OK is shown when Tics is 0 or Mode above 0;
  // Tics above 0 closes the window after Tics + 1 ticks; Tics 0 waits for
  // OK. ToSysList: the date and time, " >" and s go to messageSink.
  void ShowPgmMessage(const QString& s, int Mode, int Tics, bool ToSysList);
  // Shows s modally with OK and the self-closing count; true when the user
  // pressed OK.
  bool ShowPgmModal(const QString& s, int Tics);

  // Gets each stamped message of ShowPgmMessage(..., true).
  std::function<void(const QString& entry)> messageSink;
  // Made visible again when the window closes.
  QPointer<QWidget> mainWindow;

  int DelayTics = 0;
  int AktTics = 0;
  int Answer = 0;

  QFrame* Panel;
  QLabel* MsgTextLb;
  QPushButton* OKBtn;
  QTimer* Timer1;

 public slots:
  void Timer1Timer();
  void OKBtnClick();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void centre();
};

}  // namespace shell
