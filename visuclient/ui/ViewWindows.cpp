#include "visuclient/ui/ViewWindows.h"

namespace visu {

void ViewWindows::open(int index, bool inputOK, bool fullScreen) {
  TViewInfo* view = model_.ViewAt(index);
  if (view == nullptr) return;
  auto w = std::make_unique<TPanorelShowF>(model_, settings_, Handlers, showMes_);
  if (Handlers == nullptr && Services != nullptr) {
    inputs_[index] = std::make_unique<TViewInput>(*w, model_, settings_, *Services);
    w->SetHandlers(inputs_[index].get());
  }
  w->ActViewName = model_.ViewText(index);
  w->InputOK = inputOK;
  w->InitView(index, view->Mode == 8 ? 1 : 0);
  if (view->Width > 0 && view->Height > 0) w->setGeometry(view->Left, view->Top, view->Width, view->Height);
  view->PanorelShowF = w.get();
  // Full screen is set before the first show, so that the window is shown
  // frameless at once.
  if (fullScreen) {
    w->WinFullMode = true;
    w->SetFullMode();
  }
  windows_[index] = std::move(w);
  raise(index, false);
}

void ViewWindows::raise(int index, bool fullScreen) {
  TPanorelShowF* w = window(index);
  if (w == nullptr) return;
  w->show();
  if (fullScreen) {
    w->WinFullMode = true;
    w->SetFullMode();
  }
  w->raise();
  w->activateWindow();
}

void ViewWindows::hide(int index) {
  if (TPanorelShowF* w = window(index)) w->hide();
}

void ViewWindows::closeAll() {
  for (auto& [index, w] : windows_)
    if (TViewInfo* view = model_.ViewAt(index)) view->PanorelShowF = nullptr;
  windows_.clear();
  inputs_.clear();
}

std::optional<ViewPlacement> ViewWindows::placement(int index) const {
  TPanorelShowF* w = window(index);
  if (w == nullptr) return std::nullopt;
  ViewPlacement p;
  const QRect g = w->geometry();
  p.Top = g.y(), p.Left = g.x(), p.Width = g.width(), p.Height = g.height();
  return p;
}

void ViewWindows::showObject(TPSObj& obj) {
  for (auto& [index, w] : windows_)
    if (w->PlacementOf(obj) >= 0 || (obj.IsInList && w->ShowGrid != nullptr)) w->ShowObj(obj);
}

TViewInput* ViewWindows::input(int index) const {
  auto it = inputs_.find(index);
  return it == inputs_.end() ? nullptr : it->second.get();
}

void ViewWindows::repaintAll() {
  for (auto& [index, w] : windows_)
    if (w->PaintBox) w->PaintBox->update();
}

TPanorelShowF* ViewWindows::window(int index) const {
  auto it = windows_.find(index);
  return it == windows_.end() ? nullptr : it->second.get();
}

}  // namespace visu
