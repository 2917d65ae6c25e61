/*
 * Declares a dialog that edits a string owned by the caller, which must therefore outlive the
 * dialog.
 */
#pragma once
// "Einstellungen": the picture folder.
#include <QDialog>
#include <string>

class QLineEdit;

namespace visu {

class TSettingsF : public QDialog {
  Q_OBJECT

 public:
  TSettingsF(std::string& dirBmp, QWidget* parent = nullptr);
  QLineEdit* SysLibBMPEdt = nullptr;

 public slots:
  void BrowseBtClick();
  void OKBtClick();

 private:
  std::string& dirBmp_;
};

}  // namespace visu
