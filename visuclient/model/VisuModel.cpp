/*
 * Keeps objects in arrival order next to a hash index from engine index to position. Positions
 * stay valid because objects are only appended or cleared together, so both containers must change
 * in step.
 */
#include "visuclient/model/VisuModel.h"

namespace visu {

TPSObj* VisuModel::FindObject(int mainIdx) {
  const auto it = byMainIdx_.find(mainIdx);
  return it == byMainIdx_.end() ? nullptr : objects_[it->second].get();
}

TPSObj& VisuModel::AddObject(std::unique_ptr<TPSObj> obj) {
  obj->ObjIdx = ObjectCount();
  // The index entry needs the size before the append. For a repeated engine index emplace keeps
  // the first position, the one FindObjByMainIdx finds too.
  byMainIdx_.emplace(obj->ObjIdxMain, objects_.size());
  objects_.push_back(std::move(obj));
  return *objects_.back();
}

int VisuModel::FindObjByMainIdx(int mainIdx) const {
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]->ObjIdxMain == mainIdx) return static_cast<int>(i);
  return -1;
}

TViewInfo* VisuModel::ViewAt(int index) {
  if (index < 0 || index >= ViewCount()) return nullptr;
  return views_[static_cast<std::size_t>(index)].second.get();
}

TViewInfo& VisuModel::AddView(std::string listText, std::unique_ptr<TViewInfo> view) {
  views_.emplace_back(std::move(listText), std::move(view));
  return *views_.back().second;
}

void VisuModel::ClearObjects() {
  objects_.clear();
  byMainIdx_.clear();
}

void VisuModel::ClearViews() {
  views_.clear();
}

}  // namespace visu
