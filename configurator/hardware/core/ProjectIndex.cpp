/*
 * Answers name, order number and address look-ups from hash tables built over the project's object
 * and device lists. The constructor registers the index as a listener and the destructor removes
 * it, so the project must outlive it. Reported additions go straight into current tables, while
 * removals and changes only mark them stale; the next look-up then rebuilds everything.
 */
#include "configurator/hardware/core/ProjectIndex.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace hardware {

namespace {
// The tables' first block; each further one is half again as large.
constexpr std::size_t kFirstBlock = 64 * 1024;
}  // namespace

ProjectIndex::ProjectIndex(model::Project& p) : p_(p), arena_(kFirstBlock, &pages_) {
  p_.addListener(this);
}

ProjectIndex::~ProjectIndex() {
  p_.removeListener(this);
}

// The view points into key_ and is overwritten by the next call, so use it before folding another
// name. The tables copy it when they store a key.
std::string_view ProjectIndex::folded(std::string_view s) {
  key_.assign(s);
  for (char& c : key_) c = static_cast<char>(platform::cp1252Upper(static_cast<unsigned char>(c)));
  return key_;
}

void ProjectIndex::addObject(std::size_t i) {
  const auto& e = p_.ObjList[i];
  const std::string_view k = folded(e.text);
  // Searching first avoids building a node for a name already present; the monotonic arena would
  // not reuse that memory before its release. Two entries with the same folded name give a count
  // of 2.
  auto it = tables_->objects.find(k);
  if (it == tables_->objects.end()) it = tables_->objects.emplace(k, 0).first;
  ++it->second;
  if (e.obj) maxOrdNo_ = std::max(maxOrdNo_, e.obj->OrdNo);
}

void ProjectIndex::addDevice(std::size_t i) {
  const auto& e = p_.DevList[i];
  const std::string_view k = folded(e.text);
  auto it = tables_->devices.find(k);
  if (it == tables_->devices.end()) it = tables_->devices.emplace(k, 0).first;
  ++it->second;
  if (!e.obj) return;
  // Addresses are compared exactly as stored, unlike the folded names.
  auto at = tables_->addresses.find(std::string_view(e.obj->AdrS));
  if (at == tables_->addresses.end())
    at = tables_->addresses.try_emplace(std::pmr::string(e.obj->AdrS)).first;
  at->second.push_back(static_cast<int>(i));
}

void ProjectIndex::rebuild() {
  // The old tables' blocks go back before the new ones are filled.
  tables_.reset();
  // The tables must be destroyed before this release, since their nodes lie in the arena.
  arena_.release();
  tables_.emplace(&arena_);
  maxOrdNo_ = 0;
  for (std::size_t i = 0; i < p_.ObjList.size(); ++i) addObject(i);
  for (std::size_t i = 0; i < p_.DevList.size(); ++i) addDevice(i);
  stale_ = false;
}

void ProjectIndex::added(model::ProjectList list, std::size_t first, std::size_t count) {
  // The coming rebuild reads these entries anyway, and before the first one tables_ is still empty
  // and must not be dereferenced.
  if (stale_) return;
  for (std::size_t i = first; i < first + count; ++i) {
    if (list == model::ProjectList::Objects)
      addObject(i);
    else if (list == model::ProjectList::Devices)
      addDevice(i);
  }
}

// A removal can shift the indices stored by address and lower the highest order number, so the
// tables are rebuilt rather than patched.
void ProjectIndex::removing(model::ProjectList list, std::size_t, std::size_t) {
  if (list == model::ProjectList::Objects || list == model::ProjectList::Devices) stale_ = true;
}

void ProjectIndex::changed(model::ProjectList list, std::size_t) {
  if (list == model::ProjectList::Objects || list == model::ProjectList::Devices) stale_ = true;
}

bool ProjectIndex::objectTaken(std::string_view name) {
  if (stale_) rebuild();
  auto it = tables_->objects.find(folded(name));
  return it != tables_->objects.end() && it->second > 0;
}

bool ProjectIndex::nameTaken(std::string_view name) {
  if (objectTaken(name)) return true;
  // objectTaken has already rebuilt stale tables, so the devices table is current here.
  auto it = tables_->devices.find(folded(name));
  return it != tables_->devices.end() && it->second > 0;
}

int ProjectIndex::nextObjOrdNo() {
  if (stale_) rebuild();
  return maxOrdNo_ + 1;
}

int ProjectIndex::findDev(int start, std::string_view address) {
  if (stale_) rebuild();
  auto it = tables_->addresses.find(address);
  if (it == tables_->addresses.end()) return -1;
  // rebuild stores the indices in ascending order: for 2, 5, 9 and start 3 the answer is 5.
  for (int i : it->second)
    if (i >= start) return i;
  return -1;
}

}  // namespace hardware
