#pragma once
// The view windows of the main window: one TPanorelShowF per opened view,
// created on the first opening and afterwards only hidden and shown.
#include <map>
#include <memory>
#include <optional>

#include "visuclient/core/ClientFiles.h"
#include "visuclient/ui/PanorelShowF.h"
#include "visuclient/ui/ViewInput.h"

namespace visu {

class ViewWindows {
 public:
  ViewWindows(VisuModel& model, ClientSettings& settings, shell::TShowMesF* showMes)
      : model_(model), settings_(settings), showMes_(showMes) {}

  // What the operating handlers of windows created from now on use (none:
  // the windows take no input), or handlers shared by every window.
  InputServices* Services = nullptr;
  ElementHandlers* Handlers = nullptr;
  TViewInput* input(int index) const;

  bool isOpen(int index) const { return windows_.count(index) > 0; }
  void open(int index, bool inputOK, bool fullScreen);
  void raise(int index, bool fullScreen);
  void hide(int index);
  void closeAll();
  std::optional<ViewPlacement> placement(int index) const;
  // ShowObj in every window that places the object.
  void showObject(TPSObj& obj);
  // Repaints the paint box of every window (the device-state marks).
  void repaintAll();
  TPanorelShowF* window(int index) const;

 private:
  VisuModel& model_;
  ClientSettings& settings_;
  shell::TShowMesF* showMes_;
  // The handlers outlive their windows' elements.
  std::map<int, std::unique_ptr<TViewInput>> inputs_;
  std::map<int, std::unique_ptr<TPanorelShowF>> windows_;
};

}  // namespace visu
