/*
 * Edits the picture folder as text in the line edit, filled from the caller's string when the
 * dialog is built. Browsing changes only that text; OK alone writes it back, so cancelling leaves
 * the string as it was.
 */
#include "visuclient/ui/SettingsF.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

TSettingsF::TSettingsF(std::string& dirBmp, QWidget* parent) : QDialog(parent), dirBmp_(dirBmp) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("SettingsF"));
  setWindowTitle(QStringLiteral("Einstellungen"));
  // Folder names keep their case: on Linux it is part of the name.
  SysLibBMPEdt = lineEdit("SysLibBMPEdt");
  SysLibBMPEdt->setToolTip(QStringLiteral("Hier befinden sich die Bitmaps der Objekte und der Ansichten"));
  SysLibBMPEdt->setText(fromCp1252(dirBmp_));
  SysLibBMPEdt->setMinimumWidth(320);
  auto* browse = button("BrowseBt", QStringLiteral("..."));
  auto* ok = button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = button("CancelBt", QStringLiteral("Abbrechen"));
  setLayout(column({label("SysLibBMPLb", QStringLiteral("Verzeichnis für Bitmaps :"), SysLibBMPEdt),
                    row({SysLibBMPEdt, browse}), nullptr,
                    buttonRow("ButtonsBox", {{ok, QDialogButtonBox::AcceptRole},
                                             {cancel, QDialogButtonBox::RejectRole}})}));
  connect(browse, &QPushButton::clicked, this, &TSettingsF::BrowseBtClick);
  connect(ok, &QPushButton::clicked, this, &TSettingsF::OKBtClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSettingsF::BrowseBtClick() {
  const QString folder = QFileDialog::getExistingDirectory(this, windowTitle(), SysLibBMPEdt->text());
  // An empty result means the folder choice was cancelled, and the text stays. Qt returns the
  // folder without a closing slash, so /data/bmp is entered as /data/bmp/.
  if (!folder.isEmpty()) SysLibBMPEdt->setText(folder + QLatin1Char('/'));
}

void TSettingsF::OKBtClick() {
  // Written before accept(), so whoever waits for the dialog finds the new folder in the string.
  dirBmp_ = platform::qt::toCp1252(SysLibBMPEdt->text());
  accept();
}

}  // namespace visu
