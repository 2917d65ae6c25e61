#pragma once
// The view windows of the main window: one TPanorelShowF per opened view,
// created on the first opening and afterwards only hidden and shown.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "visuclient/core/ClientFiles.h"
#include "visuclient/ui/ModalDialogs.h"
#include "visuclient/ui/PanorelShowF.h"
#include "visuclient/ui/ViewInput.h"

namespace visu {

class ViewWindows {
 public:
  // The release of Escape anywhere in the program takes every visible
  // window out of full screen.
  ViewWindows(VisuModel& model, ClientSettings& settings, shell::TShowMesF* showMes);
  ~ViewWindows();

  // What the operating handlers of windows created from now on use (none:
  // the windows take no input), or handlers shared by every window.
  InputServices* Services = nullptr;
  ElementHandlers* Handlers = nullptr;
  TViewInput* input(int index) const;

  bool isOpen(int index) const { return windows_.count(index) > 0; }
  void open(int index, bool inputOK, bool fullScreen);
  void raise(int index, bool fullScreen);
  void hide(int index);
  // Ends the open dialogs of the windows as cancelled first; windows whose
  // dialogs still run are hidden, take no input and go once those returned.
  void closeAll();
  std::optional<ViewPlacement> placement(int index) const;
  // ShowObj in every window that places the object.
  void showObject(TPSObj& obj);
  // Repaints the paint box of every window (the device-state marks).
  void repaintAll();
  // Every visible window leaves full-screen mode.
  void leaveFullScreen();
  TPanorelShowF* window(int index) const;
  // The modal dialogs of the windows (and of their light dialogs).
  ModalDialogs& dialogs() { return dialogs_; }

 private:
  VisuModel& model_;
  ClientSettings& settings_;
  shell::TShowMesF* showMes_;
  ModalDialogs dialogs_;
  std::unique_ptr<QObject> escapeFilter_;
  // The handlers outlive their windows' elements.
  std::map<int, std::unique_ptr<TViewInput>> inputs_;
  std::map<int, std::unique_ptr<TPanorelShowF>> windows_;
  // Closed while a dialog of theirs ran.
  std::vector<std::unique_ptr<TViewInput>> closedInputs_;
  std::vector<std::unique_ptr<TPanorelShowF>> closedWindows_;
};

}  // namespace visu
