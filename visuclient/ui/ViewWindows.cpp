/*
 * Holds one window for each view index and, where services are set, the input object that serves
 * it. Opening a view builds the pair, enters the window in the model's view record and passes on
 * to raise, which shows it. Later calls find the window again by its index and only show or hide
 * it. closeAll takes the windows out of the model's records first and then destroys the pairs, or
 * parks them while a dialog of theirs is still running. An event filter on the application ties
 * the Escape key to the windows' full-screen state.
 */
#include "visuclient/ui/ViewWindows.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace visu {
namespace {

class EscapeRelease : public QObject {
 public:
  explicit EscapeRelease(ViewWindows& windows) : windows_(windows) {}
  // Seen once at the window that receives the key, before it goes on to
  // the focus widget and its parents.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease && watched->isWindowType()) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key also sends releases marked as auto-repeat; only the real one, when the key
      // comes up, counts.
      if (key->key() == Qt::Key_Escape && !key->isAutoRepeat()) windows_.leaveFullScreen();
    }
    return false;
  }

 private:
  ViewWindows& windows_;
};

}  // namespace

ViewWindows::ViewWindows(VisuModel& model, ClientSettings& settings, shell::TShowMesF* showMes)
    : model_(model),
      settings_(settings),
      showMes_(showMes),
      escapeFilter_(std::make_unique<EscapeRelease>(*this)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(escapeFilter_.get());
}

// Members are destroyed in reverse order of declaration, so the windows go before the inputs they
// point to, as in closeAll.
ViewWindows::~ViewWindows() = default;

void ViewWindows::leaveFullScreen() {
  for (auto& [index, w] : windows_)
    if (w->isVisible()) w->setFullScreen(false);
}

void ViewWindows::open(int index, bool inputOK, bool fullScreen) {
  TViewInfo* view = model_.ViewAt(index);
  if (view == nullptr) return;
  auto w = std::make_unique<TPanorelShowF>(model_, settings_, Handlers, showMes_);
  // Shared handlers already went in through the constructor. An input of its own is built after
  // the window, because it takes the window as its port.
  if (Handlers == nullptr && Services != nullptr) {
    inputs_[index] = std::make_unique<TViewInput>(*w, model_, settings_, *Services, dialogs_);
    w->SetHandlers(inputs_[index].get());
  }
  w->ActViewName = model_.ViewText(index);
  w->InputOK = inputOK;
  w->InitView(index, view->Mode == 8 ? 1 : 0);
  if (view->Width > 0 && view->Height > 0) w->setGeometry(view->Left, view->Top, view->Width, view->Height);
  view->PanorelShowF = w.get();
  // Full screen is set before the first show, so that the window is shown
  // frameless at once.
  if (fullScreen) w->setFullScreen(true);
  // The move changes the owner, not the address, so the pointer in the view record stays good.
  // raise looks the window up in this map, so it has to be stored first.
  windows_[index] = std::move(w);
  raise(index, false);
}

void ViewWindows::raise(int index, bool fullScreen) {
  TPanorelShowF* w = window(index);
  if (w == nullptr) return;
  w->show();
  if (fullScreen) w->setFullScreen(true);
  w->raise();
  w->activateWindow();
}

void ViewWindows::hide(int index) {
  if (TPanorelShowF* w = window(index)) w->hide();
}

void ViewWindows::closeAll() {
  for (auto& [index, in] : inputs_) in->Close();
  for (auto& [index, w] : windows_) {
    if (TViewInfo* view = model_.ViewAt(index)) view->PanorelShowF = nullptr;
    w->DetachElements();
  }
  dialogs_.CancelAll();
  // A cancelled dialog may still have its event loop on the call stack, and destroying its window
  // now would pull the objects from under it.
  if (!dialogs_.Running()) {
    windows_.clear();
    inputs_.clear();
    return;
  }
  for (auto& [index, w] : windows_) {
    w->hide();
    closedWindows_.push_back(std::move(w));
  }
  for (auto& [index, in] : inputs_) closedInputs_.push_back(std::move(in));
  windows_.clear();
  inputs_.clear();
  dialogs_.AfterAll([this] {
    closedWindows_.clear();
    closedInputs_.clear();
  });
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
