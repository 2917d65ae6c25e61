/*
 * Lets the user pick a picture from a list or a file, with a preview. PictureName holds the choice
 * as a one-character prefix followed by a name: a row gives "R" plus its TempList entry, a file
 * the reference from PictureFileReference. Path and PictureName have to be set before showing,
 * since showEvent derives the preview, the selected row and the file label from them. A pick
 * changes PictureName at once, even if the dialog is cancelled later, so its value counts only
 * after OK.
 */
#include "configurator/logic/SelPictureF.h"

#include <QFileDialog>
#include <QListWidget>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/PictureSupport.h"
#include "configurator/logic/core/StatePictures.h"
#include "configurator/model/StringList.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/Controls.h"
#include "visual/Image.h"

namespace logic {

using namespace platform::qt;

inline constexpr const char* kPictureKindRefused =
    "Dieses Bildformat wird nicht unterst\xFCtzt. Bitte eine Datei vom Typ .BMP, .JPG oder .PNG w\xE4hlen.";

TSelPictureF::TSelPictureF(model::Project& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName("SelPictureF");
  setWindowTitle(q("Bild ausw\xE4hlen"));
  setWindowFlag(Qt::Tool);
  PictBoxLB = named(new QListWidget, "PictBoxLB");
  PictBoxLB->setMinimumSize(220, 260);
  StateImage = named(new visual::TImage, "StateImage");
  StateImage->setFixedSize(91, 91);
  FileLb = label("FileLb", "");
  FileLb->setMinimumWidth(200);
  QPushButton* ok = button("OKBt", "&OK");
  QPushButton* cancel = button("BitBtn2", "&Abbrechen");
  QPushButton* fromFile = button("FromFileBtn", "Bild aus &Datei");
  ok->setDefault(true);
  setLayout(row({PictBoxLB, column({StateImage, FileLb, fromFile, nullptr, ok, cancel})}));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(fromFile, &QPushButton::clicked, this, &TSelPictureF::FromFileBtnClick);
  connect(PictBoxLB, &QListWidget::itemClicked, this, &TSelPictureF::PictBoxLBClick);
  connect(PictBoxLB, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // TempList and the list widget grow together, so a row number is also an index into TempList.
  for (const model::IconEntry& e : model::LoadIconCatalog()) {
    TempList.push_back(e.name);
    PictBoxLB->addItem(q(e.description));
  }
  ChooseFile = [this](const std::string& folder, const std::string& name) {
    const QString start = name.empty() ? q(folder) : q(name);
    return b(QFileDialog::getOpenFileName(this, q("Bild ausw\xE4hlen"), start,
                                          "Bild-Datei (*.png *.bmp *.jpg *.PNG *.BMP *.JPG)"));
  };
}

void TSelPictureF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowReference(StateImage, PictureName, Path);
  PictBoxLB->clearSelection();
  // A row left from an earlier showing would otherwise pass the currentRow test below as a match
  // when the name is not in the catalogue.
  PictBoxLB->setCurrentRow(-1);
  // Drops the prefix, so "RLamp" becomes "Lamp"; a reference of one character or none gives an
  // empty name, which selects no row.
  const std::string name = PictureName.size() > 1 ? PictureName.substr(1, 128) : std::string();
  for (std::size_t i = 0; i < TempList.size() && !name.empty(); ++i)
    if (model::sameTextNoCase(TempList[i], name)) {
      PictBoxLB->setCurrentRow(static_cast<int>(i));
      break;
    }
  if (PictBoxLB->currentRow() < 0)
    SetElided(FileLb, name, true);
  else
    FileLb->clear();
}

void TSelPictureF::PictBoxLBClick() {
  const int i = PictBoxLB->currentRow();
  if (i < 0 || i >= static_cast<int>(TempList.size())) return;
  FileLb->clear();
  PictureName = "R" + TempList[static_cast<std::size_t>(i)];
  ShowReference(StateImage, PictureName, Path);
}

void TSelPictureF::FromFileBtnClick() {
  // The tooltip is read because the label's visible text may be shortened; when it is empty, the
  // dialog starts in the folder.
  const std::string file =
      ChooseFile(Path, FileLb->toolTip().isEmpty() ? std::string() : b(FileLb->toolTip()));
  if (!file.empty()) TakeFile(file);
}

bool TSelPictureF::TakeFile(const std::string& file) {
  std::string ref;
  // A refused file returns here, before the former picture, row and label are touched.
  if (!PictureFileReference(file, Path, ref)) {
    project_.prompt().error(kPictureKindRefused);
    return false;
  }
  PictBoxLB->clearSelection();
  PictBoxLB->setCurrentRow(-1);
  PictureName = ref;
  ShowReference(StateImage, PictureName, Path);
  SetElided(FileLb, ref.substr(1), true);
  return true;
}

}  // namespace logic
