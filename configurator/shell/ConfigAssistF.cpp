/*
 * Shows the steps of a ConnectionWizard, which the dialog owns and which holds the text, the input
 * and the button states. The constructor builds and connects the controls, starts the wizard and
 * shows its first step. A button passes the move on to the wizard, and ShowStep then copies the
 * wizard's state into the controls, so the dialog keeps no step of its own.
 */
#include "configurator/shell/ConfigAssistF.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace shell {

using namespace platform::qt;

TConfigAssistF::TConfigAssistF(model::Project& p, ConnectionWizard::Parts parts, QWidget* parent)
    : QDialog(parent), wizard_(p, std::move(parts)) {
  setObjectName("ConfigAssistF");
  setWindowTitle(QStringLiteral("Konfigurationsassistent"));
  AssistTextMm = named(new QPlainTextEdit, "AssistTextMm");
  AssistTextMm->setReadOnly(true);
  InputPn = named(new QWidget, "InputPn");
  HeaderLb = named(new QLabel, "HeaderLb");
  InputEd = named(new QLineEdit, "InputEd");
  auto* input = new QVBoxLayout(InputPn);
  input->setContentsMargins(0, 0, 0, 0);
  input->addWidget(HeaderLb);
  input->addWidget(InputEd);
  InputPn->hide();
  NextBt = button("NextBt", QStringLiteral("&Weiter"));
  BackBt = button("BackBt", QStringLiteral("&Zurück"));
  BackBt->setEnabled(false);
  CancelBt = button("CancelBt", QStringLiteral("&Abbrechen"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BackBt);
  buttons->addWidget(NextBt);
  buttons->addWidget(CancelBt);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(AssistTextMm, 1);
  layout->addWidget(InputPn);
  layout->addLayout(buttons);
  resize(520, 300);
  connect(NextBt, &QPushButton::clicked, this, &TConfigAssistF::NextBtClick);
  connect(BackBt, &QPushButton::clicked, this, &TConfigAssistF::BackBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &QDialog::reject);
  // Must come before ShowStep, which reads the state of the wizard.
  wizard_.create();
  ShowStep();
}

// The input field is overwritten only when the step shows it; otherwise its old text stays in the
// hidden panel.
void TConfigAssistF::ShowStep() {
  QStringList lines;
  for (const std::string& l : wizard_.text) lines << fromCp1252(l);
  AssistTextMm->setPlainText(lines.join('\n'));
  BackBt->setEnabled(wizard_.backEnabled);
  NextBt->setEnabled(true);
  NextBt->setText(QStringLiteral("Weiter"));
  InputPn->setVisible(wizard_.inputShown);
  if (wizard_.inputShown) {
    HeaderLb->setText(fromCp1252(wizard_.header));
    InputEd->setText(fromCp1252(wizard_.inputText));
  }
}

// The field's text goes along on each step, even while the panel is hidden. A true result ends the
// dialog as accepted.
void TConfigAssistF::NextBtClick() {
  if (wizard_.next(toCp1252(InputEd->text()))) {
    accept();
    return;
  }
  ShowStep();
}

// Text typed in this step is not handed to the wizard when going back.
void TConfigAssistF::BackBtClick() {
  wizard_.back();
  ShowStep();
}

}  // namespace shell
