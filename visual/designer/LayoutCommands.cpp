// The arrange and object commands of the view designer.
#include <QFileInfo>

#include "configurator/model/Fields.h"
#include "platform/qt/QtText.h"
#include "visual/ObjectFrame.h"
#include "visual/Pictures.h"
#include "visual/designer/LayoutF.h"
#include "visual/designer/ListViewDefF.h"
#include "visual/designer/ObjPositionF.h"
#include "visual/designer/ScreenSizeF.h"
#include "visual/designer/SelectObjF.h"
#include "visual/designer/core/ElementKinds.h"
#include "visual/designer/core/LayoutRules.h"

namespace designer {

using model::TPSObj;

void TLayoutF::RemoveMarkMpClick() {
  UnmarkAll();
  paintBox_->update();
}

void TLayoutF::MarkAllMpClick() {
  for (TPSObj* o : viewObjects_) MarkObject(*o, true);
  paintBox_->update();
}

// The marked objects are collected first, so the loop over viewObjects_ has ended before
// RemoveFromView runs.
void TLayoutF::RemoveMarkedMpClick() {
  TakeHandlesBack();
  std::vector<TPSObj*> marked;
  for (TPSObj* o : viewObjects_)
    if (o->Selected) marked.push_back(o);
  for (TPSObj* o : marked) {
    o->Selected = false;
    RemoveFromView(o);
  }
  SetScrollRanges();
  if (selectObjF_->isVisible()) selectObjF_->RefreshView();
}

// Only notes the action and its cursor; no object is moved here. Handles still shown on an object
// are taken back first.
void TLayoutF::SetPending(TAktAct act, Qt::CursorShape cursor) {
  TakeHandlesBack();
  aktAct_ = act;
  aktCurs_ = cursor;
  posAct_ = true;
  paintBox_->setCursor(cursor);
}

void TLayoutF::MoveMpClick() {
  SetPending(TAktAct::acMove, Qt::SizeAllCursor);
}

// "Vertical" goes with the X position here, "horizontal" with Y in the next command.
void TLayoutF::AdjustVertMpClick() {
  SetPending(TAktAct::acPosX, Qt::SplitHCursor);
}

void TLayoutF::AdjustHorizMpClick() {
  SetPending(TAktAct::acPosY, Qt::SplitVCursor);
}

// Gives all marked objects one width or one height, chosen by CommonSize from their present sizes.
// The bounds are read back from the elements first, so the choice rests on what the view shows.
void TLayoutF::SameSize(bool width, bool largest) {
  TakeHandlesBack();
  std::vector<TPSObj*> marked;
  std::vector<int> sizes;
  for (TPSObj* o : viewObjects_) {
    if (!o->Selected) continue;
    TakeElementBounds(*o, true);
    marked.push_back(o);
    sizes.push_back(width ? o->Width : o->Height);
  }
  const int v = CommonSize(sizes, largest);
  // -1 is passed for each bound that this command does not set.
  for (TPSObj* o : marked) SetElementBounds(*o, -1, -1, width ? v : -1, width ? -1 : v);
}

void TLayoutF::SameWidthMinMpClick() {
  SameSize(true, false);
}
void TLayoutF::SameWidthMaxMpClick() {
  SameSize(true, true);
}
void TLayoutF::SameHeightMinMpClick() {
  SameSize(false, false);
}
void TLayoutF::SameHeightMaxMpClick() {
  SameSize(false, true);
}

// Spaces the marked objects along one axis. pos, size and the result share the order of marked, so
// spaced[i] belongs to marked[i].
void TLayoutF::EqualSpacingOf(bool vertical) {
  TakeHandlesBack();
  std::vector<TPSObj*> marked;
  for (TPSObj* o : viewObjects_)
    if (o->Selected) marked.push_back(o);
  // Two objects have only one gap between them, so there is nothing to even out.
  if (marked.size() < 3) return;
  std::vector<int> pos, size;
  for (TPSObj* o : marked) {
    TakeElementBounds(*o, true);
    pos.push_back(vertical ? o->Top : o->Left);
    size.push_back(vertical ? o->Height : o->Width);
  }
  const std::vector<int> spaced = EqualSpacing(pos, size);
  for (std::size_t i = 0; i < marked.size(); ++i) {
    (vertical ? marked[i]->Top : marked[i]->Left) = spaced[i];
    ApplyObjBounds(*marked[i]);
  }
}

void TLayoutF::SameDiffVertMpClick() {
  EqualSpacingOf(true);
}
void TLayoutF::SameDiffHorizClick() {
  EqualSpacingOf(false);
}

// The checked value, not the typed one, is stored. If an object has its handles on, the resizer
// holds a grid size of its own and must be given the new one too.
void TLayoutF::GridSizeMpClick() {
  int value = project_.Einst.GridSize;
  if (!host_.InputNumber("Rastergr\xF6sse", 0, 100, 2, value, MousePos())) return;
  const GridInput g = CheckGridSize(value);
  if (g.corrected) project_.prompt().warning(kGridCorrected);
  project_.Einst.GridSize = g.value;
  if (curResize_) {
    curResize_->GridSize = g.value;
    curResize_->DrawGridInit();
  }
  paintBox_->update();
}

void TLayoutF::ScreensizeMpClick() {
  TScreenSizeF dialog(project_.Einst, this);
  dialog.xvalSE->setValue(project_.Einst.VisuScreenX);
  dialog.yvalSE->setValue(project_.Einst.VisuScreenY);
  // The result is not looked at: the view is refreshed after OK and cancel alike.
  ShowModal(&dialog);
  paintBox_->setMinimumSize(0, 0);
  paintBox_->update();
  SetScrollRanges();
}

void TLayoutF::ObjPositionMpClick() {
  TPSObj* obj = ObjAt(ObjPopUpAllTag);
  if (!obj) return;
  TObjPositionF dialog(this);
  // Sizes the dialog before it is moved, since Clamped needs its final extent to keep it in place
  // at the mouse position.
  dialog.adjustSize();
  dialog.move(Clamped(MousePos(), dialog.frameGeometry().size()));
  dialog.XPosSE->setValue(obj->Left);
  dialog.YPosSE->setValue(obj->Top);
  dialog.WidthSE->setValue(obj->Width);
  dialog.HeightSE->setValue(obj->Height);
  dialog.ObjNameLb->setText(platform::qt::fromCp1252(obj->ObjNam));
  // Null for an element that is not a picture; the stretch box is then hidden and its value is not
  // read after OK.
  auto* picture = dynamic_cast<visual::TPSImage*>(Element(*obj));
  if (obj->ViewIdx >= 0) {
    dialog.StretchCB->setVisible(picture != nullptr);
    if (picture) dialog.StretchCB->setChecked(picture->Stretch);
  }
  if (ShowModal(&dialog) != QDialog::Accepted) return;
  // Kept on the view: an element beyond its edge could not be reached again.
  const QSize extent = ViewExtent();
  SetObjBounds(*obj, BoundToView({dialog.XPosSE->value(), dialog.YPosSE->value(), dialog.WidthSE->value(),
                                  dialog.HeightSE->value()},
                                 extent.width(), extent.height()));
  if (picture) {
    picture->Stretch = dialog.StretchCB->isChecked();
    picture->update();
  }
  SetScrollRanges();
}

// The pointer goes back to where it was before the editor opened, so the user finds the same spot
// in the view again.
void TLayoutF::EditObject(TPSObj& obj, int code, int page, int position) {
  const QPoint at = MousePos();
  host_.EditObject(obj, code, page, position, obj.VisuIdx, obj.ViewIdx);
  QCursor::setPos(at);
}

// The handles are removed and the element's bounds are read back first, so the editor starts from
// the state last seen in the view. CreateVisuElement runs again afterwards because the look may
// have changed.
void TLayoutF::Objektbearbeiten1Click() {
  TPSObj* obj = CurPopUpObjP;
  if (!obj) return;
  TakeHandlesBack();
  TakeElementBounds(*obj, false);
  CreateVisuElement(*obj, 3);
  EditObject(*obj, 1, 1, 0);
  CreateVisuElement(*obj, 1);
}

void TLayoutF::ObjektausAnsichtentfernen1Click() {
  RemoveFromView(CurPopUpObjP);
  // The other menu commands test this pointer, so they do nothing instead of acting on the object
  // just removed.
  CurPopUpObjP = nullptr;
}

void TLayoutF::Bezge3Click() {
  if (CurPopUpObjP) host_.ShowObjectRefs(CurPopUpObjP->ObjNam);
}

// Lets the user try out a state of the object on its element in the view.
void TLayoutF::ObjectStatesMpClick() {
  TPSObj* obj = ObjAt(ObjPopUpAllTag);
  if (!obj || obj->ObjArt != 'U') return;
  aktVisuIdx_ = FindVisuIdx(*obj, ANam);
  if (aktVisuIdx_ < 0) return;
  std::vector<std::string> states;
  // Collects the captions under the keys 1Z, 2Z and so on up to the first missing one:
  // "1Z:aus;2Z:an;" gives "aus" and "an". With 1Z and 3Z only, the list ends after one state.
  for (int i = 1;; ++i) {
    std::string s = model::GetKeyValue(std::to_string(i) + "Z:", obj->TypInfo);
    if (s.empty()) break;
    states.push_back(std::move(s));
  }
  int index = 0;
  if (!host_.InputChoice(obj->ObjDescr, states, index, MousePos()) || index < 0) return;
  const model::TVisuForm& look = obj->VisuForm[static_cast<std::size_t>(aktVisuIdx_)];
  if (look.VisuType == 'Q') {
    if (auto* e = dynamic_cast<visual::TEObjPnl*>(static_cast<QWidget*>(look.VisuElement)))
      e->ShowValue(index);
  } else if (look.VisuType == 'I') {
    ShowStateOnPicture(*obj, index);
  }
}

// Relies on aktVisuIdx_, which ObjectStatesMpClick has checked to be 0 or more.
void TLayoutF::ShowStateOnPicture(TPSObj& obj, int index) {
  const model::TVisuForm& look = obj.VisuForm[static_cast<std::size_t>(aktVisuIdx_)];
  auto* e = dynamic_cast<visual::TPSImage*>(static_cast<QWidget*>(look.VisuElement));
  if (!e) return;
  // A picture list of the look itself goes before the one of the object.
  const std::string& list = look.TypInfoB.empty() ? obj.TypInfoB : look.TypInfoB;
  // index counts from 0 but the keys from 1, so the first state reads "1B:".
  std::string ref = model::GetKeyValue(std::to_string(index + 1) + "B:", list);
  if (ref.size() < 2) return;
  // A reference starting with R, such as "RUP_BulbSa", is passed on as it is. Otherwise a file
  // name follows the first letter: without a path it is looked up in the picture folder, and if
  // the file does not exist the picture stays as it was.
  if (ref[0] != 'R') {
    std::string name = ref.substr(1);
    if (name.find_first_of("/\\") == std::string::npos) name = visual::PictureFolder() + "/" + name;
    if (!QFileInfo::exists(QString::fromStdString(name))) return;
    ref = ref.substr(0, 1) + name;
  }
  visual::ShowStatePicture(e, ref, visual::clBlue, true);
}

void TLayoutF::ShowHideObjectsMpClick() {
  if (curResize_) {
    // Noted before TakeHandlesBack, so the object is at hand afterwards without going through
    // curResize_ again.
    TPSObj* o = curResize_->ObjP;
    TakeHandlesBack();
    if (o) TakeElementBounds(*o, true);
  }
  ShowHideObjectsMp->setChecked(!ShowHideObjectsMp->isChecked());
  project_.Einst.ShowUnvisibleObjInLayout = ShowHideObjectsMp->isChecked();
  // All elements are created anew, because the setting just changed decides about objects that are
  // not visible.
  for (TPSObj* o : viewObjects_) {
    CreateVisuElement(*o, 3);
    CreateVisuElement(*o, 1);
  }
}

void TLayoutF::ListFormMpClick() {
  EditListMpClick();
}

void TLayoutF::EditListMpClick() {
  model::TViewInfo* view = CurrentView();
  if (!view) return;
  // Remembered for the end of the method. There ShowModal must stay on the left of &&: with
  // created first, the dialog would not open for a list that already exists.
  const bool created = !view->ListInfoViewP;
  if (created) view->ListInfoViewP = std::make_unique<model::TListViewInfo>();
  ShowGrid->show();
  TListViewDefF dialog(&project_, this);
  dialog.Init(view->ListInfoViewP.get(), ShowGrid);
  // A list begun here and cancelled is no list: no empty grid stays behind.
  if (ShowModal(&dialog) != QDialog::Accepted && created) RemoveListGridMpClick();
}

// Resetting the pointer deletes the list definition that the view owns; the shared grid widget is
// only hidden and can be shown again by EditListMpClick.
void TLayoutF::RemoveListGridMpClick() {
  model::TViewInfo* view = CurrentView();
  if (!view) return;
  view->ListInfoViewP.reset();
  ShowGrid->hide();
}

}  // namespace designer
