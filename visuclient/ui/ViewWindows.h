#pragma once
// The view windows of the main window: one TPanorelShowF per opened view,
// created on the first opening and afterwards only hidden and shown.
#include <map>
#include <memory>
#include <optional>

#include "visuclient/core/ClientFiles.h"
#include "visuclient/ui/PanorelShowF.h"

namespace visu {

class ViewWindows {
 public:
  ViewWindows(VisuModel& model, ClientSettings& settings, shell::TShowMesF* showMes)
      : model_(model), settings_(settings), showMes_(showMes) {}

  // The operating handlers of windows created from now on (none: no input).
  ElementHandlers* Handlers = nullptr;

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
  std::map<int, std::unique_ptr<TPanorelShowF>> windows_;
};

}  // namespace visu
