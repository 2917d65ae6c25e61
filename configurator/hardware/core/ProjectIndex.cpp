#include "configurator/hardware/core/ProjectIndex.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace hardware {

namespace {

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(platform::cp1252Upper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ProjectIndex::ProjectIndex(model::Project& p) : p_(p) {
  p_.addListener(this);
}

ProjectIndex::~ProjectIndex() {
  p_.removeListener(this);
}

void ProjectIndex::addObject(std::size_t i) {
  const auto& e = p_.ObjList[i];
  ++objects_[folded(e.text)];
  if (e.obj) maxOrdNo_ = std::max(maxOrdNo_, e.obj->OrdNo);
}

void ProjectIndex::addDevice(std::size_t i) {
  const auto& e = p_.DevList[i];
  ++devices_[folded(e.text)];
  if (e.obj) addresses_[e.obj->AdrS].push_back(static_cast<int>(i));
}

void ProjectIndex::rebuild() {
  objects_.clear();
  devices_.clear();
  addresses_.clear();
  maxOrdNo_ = 0;
  for (std::size_t i = 0; i < p_.ObjList.size(); ++i) addObject(i);
  for (std::size_t i = 0; i < p_.DevList.size(); ++i) addDevice(i);
  stale_ = false;
}

void ProjectIndex::added(model::ProjectList list, std::size_t first, std::size_t count) {
  if (stale_) return;
  for (std::size_t i = first; i < first + count; ++i) {
    if (list == model::ProjectList::Objects)
      addObject(i);
    else if (list == model::ProjectList::Devices)
      addDevice(i);
  }
}

void ProjectIndex::removing(model::ProjectList list, std::size_t, std::size_t) {
  if (list == model::ProjectList::Objects || list == model::ProjectList::Devices) stale_ = true;
}

void ProjectIndex::changed(model::ProjectList list, std::size_t) {
  if (list == model::ProjectList::Objects || list == model::ProjectList::Devices) stale_ = true;
}

bool ProjectIndex::objectTaken(std::string_view name) {
  if (stale_) rebuild();
  auto it = objects_.find(folded(name));
  return it != objects_.end() && it->second > 0;
}

bool ProjectIndex::nameTaken(std::string_view name) {
  if (objectTaken(name)) return true;
  auto it = devices_.find(folded(name));
  return it != devices_.end() && it->second > 0;
}

int ProjectIndex::nextObjOrdNo() {
  if (stale_) rebuild();
  return maxOrdNo_ + 1;
}

int ProjectIndex::findDev(int start, std::string_view address) {
  if (stale_) rebuild();
  auto it = addresses_.find(std::string(address));
  if (it == addresses_.end()) return -1;
  for (int i : it->second)
    if (i >= start) return i;
  return -1;
}

}  // namespace hardware
