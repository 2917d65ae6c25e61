#pragma once
// A list of texts in insertion order, each with an optional instance, looked
// up without regard to letter case (Windows-1252 case tables).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Cp1252.h"

namespace model {

bool sameTextNoCase(std::string_view a, std::string_view b);

// Told of every entry a watched list gains, and of entries it is about to
// lose while they still exist (list: the id given to watch()).
class ListWatcher {
 public:
  virtual void entriesAdded(int list, std::size_t first, std::size_t count) = 0;
  virtual void entriesRemoving(int list, std::size_t first, std::size_t count) = 0;

 protected:
  ~ListWatcher() = default;
};

template <class T>
class StringList {
 public:
  struct Entry {
    std::string text;
    T* obj = nullptr;
    std::unique_ptr<T> owned;  // set when the list owns the instance
  };

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  Entry& operator[](std::size_t i) { return entries_[i]; }
  const Entry& operator[](std::size_t i) const { return entries_[i]; }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  // Reports adds and removals to the watcher (none: nullptr).
  void watch(ListWatcher* watcher, int list) {
    watcher_ = watcher;
    list_ = list;
  }

  // Adds an owned instance; returns it.
  T* add(std::string text, std::unique_ptr<T> instance) {
    T* p = instance.get();
    entries_.push_back(Entry{std::move(text), p, std::move(instance)});
    added();
    return p;
  }
  // Adds a reference to an instance owned elsewhere (or none).
  void addRef(std::string text, T* instance = nullptr) {
    entries_.push_back(Entry{std::move(text), instance, nullptr});
    added();
  }

  int indexOf(std::string_view text) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (sameTextNoCase(entries_[i].text, text)) return static_cast<int>(i);
    return -1;
  }
  int indexOfObject(const T* instance) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].obj == instance) return static_cast<int>(i);
    return -1;
  }
  T* find(std::string_view text) const {
    int i = indexOf(text);
    return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].obj;
  }
  // Removes the entry; an owned instance is freed with it.
  void removeAt(std::size_t i) {
    if (watcher_) watcher_->entriesRemoving(list_, i, 1);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  bool remove(std::string_view text) {
    int i = indexOf(text);
    if (i < 0) return false;
    removeAt(static_cast<std::size_t>(i));
    return true;
  }
  // Takes an owned instance out of the list without freeing it.
  std::unique_ptr<T> release(std::size_t i) {
    std::unique_ptr<T> p = std::move(entries_[i].owned);
    removeAt(i);
    return p;
  }
  // Hands back the room kept for further entries (after a bulk of adds).
  void shrinkToFit() { entries_.shrink_to_fit(); }
  void clear() {
    if (watcher_ && !entries_.empty()) watcher_->entriesRemoving(list_, 0, entries_.size());
    entries_.clear();
  }

 private:
  void added() {
    if (watcher_) watcher_->entriesAdded(list_, entries_.size() - 1, 1);
  }

  std::vector<Entry> entries_;
  ListWatcher* watcher_ = nullptr;
  int list_ = 0;
};

}  // namespace model
