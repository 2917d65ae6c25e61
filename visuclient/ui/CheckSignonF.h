#pragma once
// The login dialog "Anmeldung Panorel" over the widget-free CheckSignon.
#include <QDialog>

#include "visuclient/core/UserSignOn.h"

class QLineEdit;

namespace visu {

class TCheckSignonF : public QDialog {
  Q_OBJECT

 public:
  TCheckSignonF(CheckSignon& signon, QWidget* parent = nullptr);
  QLineEdit* NameEd = nullptr;
  QLineEdit* PasswEd = nullptr;
  // The user found, -1 none.
  int CurIdx() const { return signon_.CurIdx; }

 public slots:
  void OKBtClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CheckSignon& signon_;
};

}  // namespace visu
