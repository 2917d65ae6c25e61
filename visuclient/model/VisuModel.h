#pragma once
// The client's process-wide model: the objects as the engine sent them, the
// views of the running program, the day texts and the number format.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/UserPort.h"
#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TimeTableText.h"
#include "visuclient/model/ViewInfo.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

class VisuModel {
 public:
  ClientFormat Format;
  std::vector<std::string> DayTexts = BuildDayList();
  // Error boxes of the parsers go to the user port (none: not shown).
  platform::UserPort* Port = nullptr;

  // VisuObjList: objects in the order in which they first arrived.
  int ObjectCount() const { return static_cast<int>(objects_.size()); }
  TPSObj& Object(int position) { return *objects_.at(static_cast<std::size_t>(position)); }
  const TPSObj& Object(int position) const { return *objects_.at(static_cast<std::size_t>(position)); }
  // The object with the engine index, or none.
  TPSObj* FindObject(int mainIdx);
  // Appends the object under its engine index; its ObjIdx becomes its position.
  TPSObj& AddObject(std::unique_ptr<TPSObj> obj);
  // Position of the object with that engine index, -1 when absent.
  int FindObjByMainIdx(int mainIdx) const;

  // VisuViewList: views under their list texts.
  int ViewCount() const { return static_cast<int>(views_.size()); }
  TViewInfo& View(int index) { return *views_.at(static_cast<std::size_t>(index)).second; }
  const std::string& ViewText(int index) const { return views_.at(static_cast<std::size_t>(index)).first; }
  // The view at the index, or none when the index is outside the list.
  TViewInfo* ViewAt(int index);
  TViewInfo& AddView(std::string listText, std::unique_ptr<TViewInfo> view);

  void ClearObjects();
  void ClearViews();

 private:
  std::vector<std::unique_ptr<TPSObj>> objects_;
  std::unordered_map<int, std::size_t> byMainIdx_;
  std::vector<std::pair<std::string, std::unique_ptr<TViewInfo>>> views_;
};

}  // namespace visu
