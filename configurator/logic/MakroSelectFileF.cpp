/*
 * Lets the user name a sound file or a program and turns the choice into a macro statement. Init
 * must run first: it sets the mode, texts, filter and start folder, and shows the path parsed from
 * an old statement. SearchBtnClick then fills the path field through the OpenDialog hook, and
 * OKBtnClick builds the statement into AktAnw, where the caller finds it.
 */
#include "configurator/logic/MakroSelectFileF.h"

#include <QFileDialog>
#include <QFileInfo>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/shell/controls/ExtInpEdt.h"
#include "platform/UserPort.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

TMakroSelectFileF::TMakroSelectFileF(platform::UserPort& port, std::string dataFolder, QWidget* parent)
    : QDialog(parent), port_(port), dataFolder_(std::move(dataFolder)) {
  setObjectName("MakroSelectFileF");
  Text1Lb = label("Text1Lb", "");
  DatNam = named(new shell::TExtInpEdt, "DatNam");
  DatNam->Init(1, 1023, 0, 0, this);
  DatNam->setToolTip("Verzeichnis und Name der abzuspeilenden WAV-Datei");
  DatNam->setMinimumWidth(360);
  auto* search = button("SearchBtn", "&Durchsuchen");
  search->setToolTip("Datei suchen");
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  setLayout(column({Text1Lb, row({DatNam, search}), nullptr, buttons.row}));
  OpenDialog = [this](const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, windowTitle(), folder, filter);
  };
  connect(search, &QPushButton::clicked, this, &TMakroSelectFileF::SearchBtnClick);
  connect(buttons.ok, &QPushButton::clicked, this, &TMakroSelectFileF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TMakroSelectFileF::Init(int mode, const std::string& oldStatement) {
  // Any mode other than 2 becomes 1, so the later tests of AktModus meet just these two values.
  AktModus = mode == 2 ? 2 : 1;
  std::string path;
  if (!oldStatement.empty()) path = ParseFileStatement(AktModus, oldStatement);
  if (AktModus == 1) {
    Text1Lb->setText(q("Geben Sie Pfad und Namen der abzuspielenden Audio-Datei ein."));
    filter_ = "Audio-File (*.WAV *.wav *.MP3 *.mp3)";
    InitDir = dataFolder_;
    setWindowTitle("Audio-Datei abspielen");
  } else {
    Text1Lb->setText(q("Geben Sie Pfad und Namen des Programms an, das gestartet werden soll"));
    filter_ = "Programm (*);;*.* (*)";
    InitDir = QFileInfo("/usr/bin").isDir() ? "/usr/bin" : "/";
    setWindowTitle("Programm starten");
  }
  DatNam->setText(q(path));
}

void TMakroSelectFileF::SearchBtnClick() {
  const QString path = DatNam->text();
  // A path already entered decides the start folder: "/a/b.wav" opens "/a". InitDir serves an
  // empty field.
  const QString folder = path.isEmpty() ? q(InitDir) : QFileInfo(path).absolutePath();
  const QString chosen = OpenDialog ? OpenDialog(folder, filter_) : QString();
  if (!chosen.isEmpty()) DatNam->setText(chosen);
}

void TMakroSelectFileF::OKBtnClick() {
  AktAnw.clear();
  const std::string path = b(DatNam->text());
  // A folder or an empty path is no file either and raises the question too. On No the dialog
  // still closes as accepted, with AktAnw empty, so a caller has to look at AktAnw as well.
  if (!QFileInfo(DatNam->text()).isFile() && !port_.askYesNo(msg::kMissingFile)) {
    accept();
    return;
  }
  AktAnw = BuildFileStatement(AktModus, path);
  accept();
}

}  // namespace logic
