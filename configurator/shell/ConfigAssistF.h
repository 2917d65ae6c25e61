#pragma once
// The connection wizard "Konfigurationsassistent": the step's text, the
// central unit's address in step 2, and Weiter / Zurück / Abbrechen. Its
// steps are shell::ConnectionWizard.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "configurator/shell/core/Transfer.h"

namespace shell {

class TConfigAssistF : public QDialog {
  Q_OBJECT

 public:
  TConfigAssistF(model::Project& p, ConnectionWizard::Parts parts, QWidget* parent = nullptr);

  QPlainTextEdit* AssistTextMm;
  QPushButton *NextBt, *BackBt, *CancelBt;
  QWidget* InputPn;
  QLabel* HeaderLb;
  QLineEdit* InputEd;

  ConnectionWizard& wizard() { return wizard_; }

 public slots:
  void NextBtClick();
  void BackBtClick();

 private:
  void ShowStep();

  ConnectionWizard wizard_;
};

}  // namespace shell
