#pragma once
// The message list "Meldungen": the system messages of the run, shown not
// modally (the compile report's "SUCCESS" as the compile's own message);
// "&Löschen" empties them, Escape closes the list as OK does. Its place and
// size are the settings InfoWinTop, InfoWinLeft, InfoWinWidth and
// InfoWinHeight.
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "configurator/model/Project.h"

namespace shell {

class TMsgListF : public QWidget {
  Q_OBJECT

 public:
  explicit TMsgListF(model::Project& project, QWidget* parent = nullptr);

  QPlainTextEdit* MsgBoxMe;
  QPushButton* OKBtn;
  QPushButton* DelBtn;
  QComboBox* MsgAuswCB;

 public slots:
  void OKBtnClick() { close(); }
  void DelBtnClick();
  void MsgAuswCBChange();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillMessages();

  model::Project& project_;
};

}  // namespace shell
