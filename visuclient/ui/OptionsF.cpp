/*
 * Shows the client options as a start view list and a column of check boxes. Each box is tied to a
 * bool member of TConfig through a pair in boxes_, which the constructor fills and OKBtClick walks
 * to write the states back. Most values therefore change only on OK, while the bitmap lock option
 * acts on its click. The settings are held by reference and must outlive the dialog.
 */
#include "visuclient/ui/OptionsF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"

namespace visu {

TOptionsF::TOptionsF(ClientSettings& settings, const QStringList& views,
                     std::function<void(bool)> bitmapsEnabled, QWidget* parent)
    : QDialog(parent), settings_(settings), bitmapsEnabled_(std::move(bitmapsEnabled)) {
  using namespace platform::qt;
  setObjectName(QStringLiteral("OptionsF"));
  setWindowTitle(QStringLiteral("Optionen"));
  // The blank first entry stands for no chosen view; picking it stores a single space as
  // StartView.
  StartViewCB = dropDown("StartViewCB", QStringList{QStringLiteral(" ")} + views);
  TConfig& c = settings_.Config;
  // Creates a box, sets it from its configuration field and records the pair for OKBtClick. A new
  // option needs just one more call of this helper. The text is decoded as UTF-8, so the umlauts
  // in the literals rely on that encoding.
  auto add = [&](QCheckBox*& box, const char* name, const char* text, bool TConfig::*field) {
    box = checkBox(name, QString::fromUtf8(text));
    box->setChecked(c.*field);
    boxes_.emplace_back(box, field);
    return box;
  };
  auto* list = column(
      {labelled(label("StartViewLb", QStringLiteral("Startansicht")), StartViewCB),
       add(AllObjectsViewCB, "AllObjectsViewCB", "\"Alle Objekte\" zusätzlich zu anderen Ansichten",
           &TConfig::ShowAllObjects),
       add(OpenAllViewsCB, "OpenAllViewsCB", "Beim Start alle Ansichten öffnen", &TConfig::ShowAll),
       add(ViewOnTopCB, "ViewOnTopCB", "Ansichten immer als oberstes Fenster", &TConfig::ViewOnTop),
       add(OnlyOneWinCB, "OnlyOneWinCB", "nur das aktuelle Fenster anzeigen", &TConfig::OnlyOneWin),
       add(OpenFullScreenCB, "OpenFullScreenCB", "Ansichten als Vollbildschirm anzeigen",
           &TConfig::OpenFullScreen),
       add(FullScreenNoCursorCB, "FullScreenNoCursorCB", "Cursor bei Vollbildschirm nicht anzeigen",
           &TConfig::FullScreenNoCursor),
       add(DeactivateHintsCB, "DeactivateHintsCB", "Objektinfo am Mauszeiger deaktivieren",
           &TConfig::DeactivateHints),
       add(CheckTRAliveCB, "CheckTRAliveCB", "ständige Verbindungsprüfung", &TConfig::CheckAliveConnection),
       add(NoBitmapLockCB, "NoBitmapLockCB", "Bitmapverzeichnis nicht sperren", &TConfig::NoBitmapLock),
       add(ConListEnableCB, "ConListEnableCB", "Verbindungsliste für mehrere Zentralen",
           &TConfig::ConListEnabled),
       add(DisableSpeechCB, "DisableSpeechCB", "Sprachausgabe deaktivieren", &TConfig::DisableSpeech),
       add(MainActDblClick, "MainActDblClick", "Hauptfenster bei Doppelklick auf Ansicht aktivieren",
           &TConfig::MainActDblClick)});
  const int start = StartViewCB->findText(fromCp1252(c.StartView));
  // A stored view that is not among the entries gives -1, and the list then stays on its blank
  // first entry.
  if (start >= 0) StartViewCB->setCurrentIndex(start);
  auto* ok = button("OKBt", QStringLiteral("OK"));
  ok->setDefault(true);
  auto* cancel = button("CancelBt", QStringLiteral("Abbrechen"));
  list->addStretch(1);
  list->addWidget(
      buttonRow("ButtonsBox", {{ok, QDialogButtonBox::AcceptRole}, {cancel, QDialogButtonBox::RejectRole}}));
  setLayout(list);
  connect(ok, &QPushButton::clicked, this, &TOptionsF::OKBtClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The clicked signal comes from the user only, so setting a box from code does not run the slot.
  connect(NoBitmapLockCB, &QCheckBox::clicked, this, &TOptionsF::NoBitmapLockCBClick);
}

// Writes the option at once and then tells the owner, if a callback was given. Checking the box
// always reports true; unchecking reports false only when the configurator was found, and
// otherwise changes just the setting.
void TOptionsF::NoBitmapLockCBClick() {
  settings_.Config.NoBitmapLock = NoBitmapLockCB->isChecked();
  if ((NoBitmapLockCB->isChecked() || settings_.ConfiguratorFound) && bitmapsEnabled_)
    bitmapsEnabled_(NoBitmapLockCB->isChecked());
}

void TOptionsF::OKBtClick() {
  settings_.Config.StartView = platform::qt::toCp1252(StartViewCB->currentText());
  // Covers all boxes, including the bitmap lock, which is simply written again with its current
  // state.
  for (const auto& [box, field] : boxes_) settings_.Config.*field = box->isChecked();
  accept();
}

}  // namespace visu
