/*
 * Lets the user pick a display type for an object and exchange its state pictures. SetType fills
 * rows_ and the list box side by side, so one index serves both; a click on a type lists its
 * states, a click on a state shows its picture, and OK leaves the entry in AktTypInfoB. Entries of
 * the project's user list are edited in place through their pointer, so those changes stay even if
 * the dialog is cancelled. The other entries are copies that live in the dialog.
 */
#include "configurator/logic/GetBitmapF.h"

#include <QDialogButtonBox>
#include <QListWidget>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/PictureSupport.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/core/DisplayTypes.h"
#include "configurator/logic/core/StatePictures.h"
#include "configurator/logic/core/TypeDefinitions.h"
#include "configurator/model/Fields.h"
#include "platform/qt/Controls.h"
#include "platform/qt/Help.h"
#include "visual/Image.h"

namespace logic {

using namespace platform::qt;

inline constexpr const char* kEntryExists = "Dieser Eintrag existiert schon";
inline constexpr const char* kStandardNotDeleted =
    "Standard-Definitionen k\xF6nnen nicht gel\xF6scht werden, nur selbst erstellte Eintr\xE4ge k\xF6nnen "
    "gel\xF6scht werden";

TGetBitmapF::TGetBitmapF(model::Project& project, TSelPictureF& pictures, QWidget* parent)
    : QDialog(parent), project_(project), pictures_(pictures) {
  setObjectName("GetBitmapF");
  setWindowTitle(q("Objekttyp / Objektdarstellung ausw\xE4hlen"));
  setFont(QFont("Arial", 8));
  QLabel* note =
      label("NoteLb", q("Bitte beachten: Durch die Auswahl eines neuen Bildsymbols \xE4ndert sich die "
                        "Darstellung in allen Ansichten und je nach Symbol auch der Objekttyp"));
  note->setWordWrap(true);
  TypPictLB = named(new QListWidget, "TypPictLB");
  TypPictLB->setMinimumSize(240, 280);
  Image = named(new visual::TImage, "Image");
  Image->setFixedSize(116, 116);
  ZustLB = named(new QListWidget, "ZustLB");
  ZustLB->setMinimumSize(150, 140);
  QPushButton* chg = button("ChgBMP", q("&Bild \xE4ndern"));
  chg->setToolTip("aktuelles Bitmap austauschen");
  MoreBmpsBtn = button("MoreBmpsBtn", "&Mehr anzeigen");
  NewTypViewBtn = button("NewTypViewBtn", "Darstellungstyp &kopieren");
  DelTypViewBtn = button("DelTypViewBtn", q("Darstellungstyp &l\xF6schen"));
  NewTypViewBtn->setEnabled(false);
  DelTypViewBtn->setEnabled(false);
  const OkCancel buttons = okCancelButtons("&OK", "&Abbrechen");
  buttons.ok->setObjectName("OKBtn");
  buttons.cancel->setObjectName("CancelBtn");
  QPushButton* help = button("HelpBtn", "&Hilfe");
  buttons.row->addButton(help, QDialogButtonBox::HelpRole);
  setLayout(
      column({note,
              row({TypPictLB, column({Image, labelled(label("ZustLbl", q("Zust\xE4nde")), ZustLB), chg}),
                   column({MoreBmpsBtn, NewTypViewBtn, DelTypViewBtn, nullptr})}),
              buttons.row}));
  connect(buttons.ok, &QPushButton::clicked, this, &TGetBitmapF::OKBtnClick);
  connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { platform::qt::showHelp("Bildsymbole Objekt"); });
  connect(TypPictLB, &QListWidget::itemClicked, this, &TGetBitmapF::TypPictLBClick);
  connect(ZustLB, &QListWidget::itemClicked, this, &TGetBitmapF::ZustLBClick);
  connect(chg, &QPushButton::clicked, this, &TGetBitmapF::ChgBMPClick);
  connect(MoreBmpsBtn, &QPushButton::clicked, this, &TGetBitmapF::MoreBmpsBtnClick);
  connect(NewTypViewBtn, &QPushButton::clicked, this, &TGetBitmapF::NewTypViewBtnClick);
  connect(DelTypViewBtn, &QPushButton::clicked, this, &TGetBitmapF::DelTypViewBtnClick);
  // A replaceable function, so that a caller can supply the picture choice without running the
  // modal dialog.
  ShowPicture = [](TSelPictureF& f) { return f.exec() == QDialog::Accepted; };
}

TGetBitmapF::~TGetBitmapF() = default;

// The one place where rows are appended; both containers grow together, which keeps row i of the
// list box equal to rows_[i].
void TGetBitmapF::addRow(const std::string& caption, const std::string& text, model::TStrObj* user) {
  rows_.push_back({text, user});
  TypPictLB->addItem(q(caption));
}

// Returns a reference into the user entry or into the row itself, so writing through it changes
// the project in the first case and only the dialog in the second. A reference into a row is
// invalid once rows_ grows or shrinks. The index must be a valid row.
std::string& TGetBitmapF::rowText(int i) {
  Row& r = rows_[static_cast<std::size_t>(i)];
  return r.user ? r.user->s : r.text;
}

void TGetBitmapF::ClearAll() {
  rows_.clear();
  TypPictLB->clear();
  MoreBmpsBtn->setEnabled(true);
}

void TGetBitmapF::SetType(std::uint32_t typId, std::uint32_t typMaske) {
  AktTypID = typId;
  DelTypViewBtn->setEnabled(false);
  rows_.clear();
  TypPictLB->clear();
  // AktTypInfoB goes in as the object's current look, so it has to be set before this call. The
  // mask that comes back is kept for the entry NewTypViewBtnClick makes later.
  DisplayListing l = ListDisplayTypes(project_, AktTypInfoB, typId, typMaske);
  AktGesTypMaske = l.gesTypMaske;
  for (const DisplayListEntry& e : l.entries) addRow(e.caption, e.text, e.user);
}

void TGetBitmapF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (TypPictLB->count() > 0 && TypPictLB->currentRow() < 0) {
    TypPictLB->setCurrentRow(0);
    // setCurrentRow does not emit itemClicked, so the states and the picture have to be filled by
    // an explicit call.
    TypPictLBClick();
  }
}

void TGetBitmapF::showStatePicture(const std::string& ref) {
  ShowReference(Image, ref, project_.Einst.SysLibBMP);
}

// Starts from an empty state list and disabled buttons, so that each early return leaves nothing
// behind from the entry chosen before.
void TGetBitmapF::TypPictLBClick() {
  ZustLB->clear();
  NewTypViewBtn->setEnabled(false);
  DelTypViewBtn->setEnabled(false);
  const int i = TypPictLB->currentRow();
  if (i < 0) return;
  const std::string text = rowText(i);
  const std::string typeName = model::GetSemiField(3, text);
  std::vector<std::string> states;
  bool builtIn = false;
  const bool known = DisplayTypeStates(project_, typeName, states, builtIn);
  // Copying is offered for built-in types; for the others, deletion is offered if the entry
  // carries the marker "U".
  if (builtIn) {
    NewTypViewBtn->setEnabled(true);
  } else {
    DelTypViewBtn->setEnabled(!text.empty() && text[0] == 'U');
    if (!known) {
      // An unknown type in an "O" entry is passed over silently, in another entry it is reported.
      // Either way the state list stays empty, and ChgBMPClick then does nothing.
      if (text.empty() || text[0] != 'O') {
        std::string m = "Typ %s nicht gefunden";
        m.replace(m.find("%s"), 2, typeName);
        project_.prompt().error(m);
      }
      return;
    }
  }
  for (const std::string& s : states) ZustLB->addItem(q(s));
  // Shown directly because selecting the first state below does not emit itemClicked either.
  showStatePicture(WholeKeyValue("1B:", text));
  if (ZustLB->count() > 0 && ZustLB->currentRow() < 0) ZustLB->setCurrentRow(0);
}

void TGetBitmapF::ZustLBClick() {
  const int i = TypPictLB->currentRow();
  if (i < 0) return;
  // List rows count from 0, picture numbers from 1: the third state, row 2, asks for
  // PictureKey(3).
  showStatePicture(WholeKeyValue(PictureKey(ZustLB->currentRow() + 1), rowText(i)));
}

void TGetBitmapF::ChgBMPClick() {
  const int i = TypPictLB->currentRow();
  if (i < 0 || ZustLB->currentRow() < 0) return;
  const std::string key = PictureKey(ZustLB->currentRow() + 1);
  // The picture dialog starts from the present picture and returns the new choice in the same
  // field.
  pictures_.PictureName = WholeKeyValue(key, rowText(i));
  pictures_.Path = project_.Einst.SysLibBMP;
  if (!ShowPicture(pictures_)) return;
  std::string& text = rowText(i);
  // If SetWholeKey returns false, AssignStatePicture enters the picture by its state number
  // instead.
  if (!SetWholeKey(key, pictures_.PictureName, text))
    AssignStatePicture(ZustLB->currentRow() + 1, pictures_.PictureName, text);
  // Only a user entry is part of the project. A change to another row reaches the caller through
  // OKBtnClick, if that row is the one chosen.
  if (rows_[static_cast<std::size_t>(i)].user) project_.ProjectChanged = true;
  ZustLBClick();
}

void TGetBitmapF::OKBtnClick() {
  const int i = TypPictLB->currentRow();
  AktTypInfoB = i < 0 ? std::string() : model::DropFirstField(rowText(i));
  accept();
}

void TGetBitmapF::MoreBmpsBtnClick() {
  // Lists again with the constant for all types and no mask. The button then stays disabled until
  // ClearAll enables it.
  SetType(kAllDisplayTypes, 0);
  MoreBmpsBtn->setEnabled(false);
}

void TGetBitmapF::NewTypViewBtnClick() {
  const int sel = TypPictLB->currentRow();
  if (sel < 0) return;
  std::string name;
  for (;;) {
    if (!project_.prompt().input("Eingabe", "Name f\xFCr Darstellungstyp:", name, 1, 32)) return;
    // A name already in the user list is refused and asked for again; cancelling the input leaves
    // the loop and the method.
    if (project_.UsrBMPList.indexOf(name) < 0) break;
    project_.prompt().error(kEntryExists);
  }
  if (name.empty()) return;
  // The copy takes its type and pictures from the selected entry.
  const std::string source = rowText(sel);
  // Without a standard type of that name nothing is created.
  if (!project_.TypStdList.find(model::GetSemiField(3, source))) return;
  auto obj = std::make_unique<model::TStrObj>();
  // The first two fields of the source fall away; the mask and the new name are handed over
  // separately, and the rest of the entry is carried on.
  obj->s = UserDisplayEntry(AktGesTypMaske, name, model::DropFirstField(model::DropFirstField(source)));
  // The list takes over the object, while the row keeps the plain pointer add returns. Later
  // picture changes to this row therefore go straight into the project.
  model::TStrObj* raw = project_.UsrBMPList.add(name, std::move(obj));
  project_.ProjectChanged = true;
  addRow(name, raw->s, raw);
  TypPictLB->setCurrentRow(TypPictLB->count() - 1);
  TypPictLBClick();
}

void TGetBitmapF::DelTypViewBtnClick() {
  const int i = TypPictLB->currentRow();
  if (i < 0) {
    project_.prompt().error(kNoEntrySelected);
    return;
  }
  const Row r = rows_[static_cast<std::size_t>(i)];
  if (!r.user) {
    project_.prompt().error(kStandardNotDeleted);
    return;
  }
  // The position is looked up first, then the row goes, and only then the list entry, so no row
  // still points at an entry that has left the list.
  const int u = project_.UsrBMPList.indexOfObject(r.user);
  rows_.erase(rows_.begin() + i);
  // takeItem hands the item to the caller, who has to delete it.
  delete TypPictLB->takeItem(i);
  if (u >= 0) project_.UsrBMPList.removeAt(static_cast<std::size_t>(u));
  project_.ProjectChanged = true;
  // The list box may move its selection to a neighbour by itself, but without a click; the old
  // picture and states are therefore cleared by hand.
  Image->SetPicture(QImage());
  ZustLB->clear();
}

}  // namespace logic
