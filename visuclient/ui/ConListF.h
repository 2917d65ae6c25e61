/*
 * Declares a dialog that pairs a list box of connections with two edit fields and buttons for new,
 * delete, save and cancel. Widgets, mode flags and slots are public, so other code can drive the
 * form directly.
 */
#pragma once
// "Verbindungsliste": the named centrals, reordered by dragging; the list
// replaces the client's connection list when the dialog closes.
#include <QDialog>

#include "visuclient/core/ClientFiles.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace shell {
class TExtListBox;
}

namespace visu {

class TConListF : public QDialog {
  Q_OBJECT

 public:
  TConListF(ConnectionList& list, QWidget* parent = nullptr);
  shell::TExtListBox* ConnectionsLB = nullptr;
  QLineEdit* ConNameEd = nullptr;
  QLineEdit* URLEd = nullptr;
  QLabel* ModeLb = nullptr;
  QPushButton* NewBt = nullptr;
  QPushButton* DeleteBt = nullptr;
  QPushButton* SaveBt = nullptr;
  QPushButton* CancelBt = nullptr;
  bool NewMode = false;
  bool EditMode = false;

 public slots:
  void FormShow();
  void ConnectionsLBClick();
  void NewBtClick();
  void SaveBtClick();
  void CancelBtClick();
  void DeleteBtClick();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  // QDialog routes both accept and reject through done, so this override sees either way of
  // closing.
  void done(int result) override;

 private:
  void showMode();
  void showSelected();
  void edited();
  // A reference to the caller's list, which must outlive the dialog.
  ConnectionList& list_;
  bool filling_ = false;
};

}  // namespace visu
