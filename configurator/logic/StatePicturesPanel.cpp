/*
 * Lists an object's states and edits the picture of each. The state texts are read from AktTypInfo
 * and the picture references from AktTypInfoB, so both must be set before FillStates runs.
 * Choosing or removing a picture changes AktTypInfoB alone and then calls ObjZustBoxClick, which
 * shows the preview anew from it. Choosing a whole picture set goes through Obj instead, and both
 * strings are read back from there.
 */
#include "configurator/logic/StatePicturesPanel.h"

#include <QCheckBox>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/GetBitmapF.h"
#include "configurator/logic/PictureSupport.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/core/DisplayTypes.h"
#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/logic/core/StatePictures.h"
#include "configurator/model/Fields.h"
#include "configurator/shell/controls/ExtListBox.h"
#include "platform/qt/Controls.h"
#include "visual/Image.h"

namespace logic {

using namespace platform::qt;

inline constexpr const char* kNewPictureSetWarning =
    "Bei der Auswahl eines neuen Bildsymbols werden die Darstellungen f\xFCr alle Ansichten und je nach "
    "Symbol "
    "auch der Objektyp ver\xE4ndert.\rWollen Sie trotzdem fortfahren?";

TStatePicturesPanel::TStatePicturesPanel(model::Project& project, TSelPictureF& pictures, QWidget* parent)
    : QWidget(parent), project_(project), pictures_(pictures) {
  setObjectName("ImagePn");
  ObjZustBox = named(new shell::TExtListBox, "ObjZustBox");
  ObjZustBox->setMinimumSize(140, 110);
  TypIm = named(new visual::TImage, "TypIm");
  TypIm->setFixedSize(56, 56);
  TypIm->setToolTip(q("Diese Bitmap zeigt im Ausf\xFChrunsfenster den Zustand des Objekts"));
  BitmapFileLb = label("BitmapFileLb", "");
  BitmapFileLb->setFixedWidth(120);
  ZustBitBtn = button("ZustBitBtn", "&Bildsymbol");
  ZustBitBtn->setToolTip(q("Auswahl eines Bitmaps f\xFCr den im Listfenster markierten Zustand"));
  // Disabled until ObjZustBoxClick finds a chosen state.
  ZustBitBtn->setEnabled(false);
  BitMapDelBtn = button("BitMapDelBtn", "&Entfernen");
  BitMapDelBtn->setToolTip(q("Bitmap f\xFCr den Zustand entfernen"));
  BitMapDelBtn->setEnabled(false);
  QPushButton* getSym = button("GetSymBtn", "Bild&symbole des Objekts");
  BitmapSizeCB = checkBox("BitmapSizeCB", q("Bildgr\xF6sse &variabel"));
  BitmapSizeCB->setToolTip(
      q("Wenn diese Option ausgew\xE4hlt ist, wird das die Bitmapgr\xF6sse der "
        "Rechteckgr\xF6sse in der Darstellungsdefinition angepa\xDFt"));
  setLayout(column({label("ZustLb", q("Zust\xE4nde")),
                    row({ObjZustBox, column({row({TypIm, BitmapFileLb}), ZustBitBtn, BitMapDelBtn, getSym,
                                             BitmapSizeCB, nullptr})})}));
  connect(ObjZustBox, &QListWidget::itemClicked, this, &TStatePicturesPanel::ObjZustBoxClick);
  connect(ZustBitBtn, &QPushButton::clicked, this, &TStatePicturesPanel::ZustBitBtnClick);
  connect(BitMapDelBtn, &QPushButton::clicked, this, &TStatePicturesPanel::BitMapDelBtnClick);
  connect(getSym, &QPushButton::clicked, this, &TStatePicturesPanel::GetSymBtnClick);
  connect(BitmapSizeCB, &QCheckBox::clicked, this, &TStatePicturesPanel::BitmapSizeCBClick);
  ShowPicture = [](TSelPictureF& f) { return f.exec() == QDialog::Accepted; };
  ShowDisplayTypes = [](TGetBitmapF& f) { return f.exec() == QDialog::Accepted; };
}

bool TStatePicturesPanel::stretch() const {
  return BitmapSizeCB->isChecked();
}

void TStatePicturesPanel::setStretch(bool on) {
  BitmapSizeCB->setChecked(on);
  // setChecked does not emit clicked, so the handler is called here to bring the preview in line.
  BitmapSizeCBClick();
}

int TStatePicturesPanel::state() const {
  // Row 0 is state 1, as in the key "1Z:". A current row that is not selected gives 0 as well.
  return ObjZustBox->currentItem() && ObjZustBox->currentItem()->isSelected() ? ObjZustBox->currentRow() + 1
                                                                              : 0;
}

void TStatePicturesPanel::FillStates() {
  ObjZustBox->clear();
  // The first gap ends the list: with "1Z:" and "2Z:" filled, "3Z:" empty and "4Z:" filled, two
  // states are shown. This keeps row + 1 equal to the number in the key.
  for (int n = 1;; ++n) {
    std::string s = model::GetKeyValue(std::to_string(n) + "Z:", AktTypInfo);
    if (s.empty()) break;
    ObjZustBox->addItem(q(s));
  }
  // setCurrentRow does not emit itemClicked, hence the direct call below. With an empty list that
  // call just clears the preview.
  if (ObjZustBox->count() > 0) ObjZustBox->setCurrentRow(0);
  ObjZustBoxClick();
}

void TStatePicturesPanel::ObjZustBoxClick() {
  // Cleared before anything is looked up, so that no early way out leaves the previous state's
  // picture standing.
  BitmapFileLb->clear();
  TypIm->SetPicture(QImage());
  TypIm->setEnabled(false);
  const int s = state();
  if (s == 0) return;
  if (!AktTypInfoB.empty()) {
    const std::string ref = WholeKeyValue(PictureKey(s), AktTypInfoB);
    if (!ref.empty()) {
      if (ShowReference(TypIm, ref, project_.Einst.SysLibBMP)) {
        TypIm->Stretch = BitmapSizeCB->isChecked();
        TypIm->setEnabled(true);
      }
      // A reference that does not load can be removed too.
      BitMapDelBtn->setEnabled(true);
      // Only a reference with a dot gets a label, and its first character is dropped: "Xlamp.bmp"
      // is handed on as "lamp.bmp".
      if (ref.find('.') != std::string::npos) SetElided(BitmapFileLb, ref.substr(1), false);
    }
  }
  ZustBitBtn->setEnabled(true);
}

void TStatePicturesPanel::ZustBitBtnClick() {
  const int s = state();
  if (s == 0) return;
  // PictureName works both ways: the state's present reference goes in, and the chosen one is read
  // from it after OK. On cancel AktTypInfoB stays as it is.
  pictures_.PictureName = WholeKeyValue(PictureKey(s), AktTypInfoB);
  pictures_.Path = project_.Einst.SysLibBMP;
  if (!ShowPicture(pictures_)) return;
  AssignStatePicture(s, pictures_.PictureName, AktTypInfoB);
  ObjZustBoxClick();
}

void TStatePicturesPanel::BitMapDelBtnClick() {
  const int s = state();
  if (s == 0) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  DeleteWholeKey(PictureKey(s), AktTypInfoB);
  ObjZustBoxClick();
}

void TStatePicturesPanel::GetSymBtnClick() {
  if (!Obj) return;
  // The question comes only when the object has several visual forms, and a no ends here before
  // the chooser is built.
  if (FormCount > 1 && !project_.prompt().askYesNo(kNewPictureSetWarning)) return;
  TGetBitmapF chooser(project_, pictures_, window());
  chooser.AktTypInfoB = CurrentLookEntry(Obj->ObjNam, AktTypInfoB);
  chooser.SetType(kAllDisplayTypes, 0);
  QString caption = q("Objektdarstellung f\xFCr %1 ausw\xE4hlen").arg(q(Obj->ObjNam));
  chooser.setWindowTitle(caption);
  // ApplyDisplayChoice runs only after OK. When it succeeds, the strings are taken from Obj, as
  // the set may have brought another type with other states; otherwise the panel keeps its own.
  if (ShowDisplayTypes(chooser) && ApplyDisplayChoice(project_, *Obj, chooser.AktTypInfoB)) {
    AktTypInfoB = Obj->TypInfoB;
    AktTypInfo = Obj->TypInfo;
  }
  // Comes before FillStates, so that the list is built from AktTypInfo as the callback leaves it.
  if (TypeChanged) TypeChanged();
  FillStates();
}

void TStatePicturesPanel::BitmapSizeCBClick() {
  // Concerns the preview only; the picture references are not touched.
  TypIm->Stretch = BitmapSizeCB->isChecked();
  TypIm->update();
}

}  // namespace logic
