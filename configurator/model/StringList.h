#pragma once
// A list of texts in insertion order, each with an optional instance, looked
// up without regard to letter case (Windows-1252 case tables) through an
// index of the upper-case texts kept beside the entries.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The key of a text in the index of a StringList.
std::string noCaseKey(std::string_view text);

template <class T>
class StringList {
 public:
  struct Entry;
  // An entry's text: read like a std::string, changed only through the
  // list's setText, which keeps the index right.
  class Text : public std::string {
   public:
    Text(std::string s) : std::string(std::move(s)) {}
    Text(const Text&) = default;
    Text(Text&&) noexcept = default;
    ~Text() = default;

   private:
    friend struct Entry;
    friend class StringList;
    Text& operator=(const Text&) = default;
    Text& operator=(Text&&) noexcept = default;
  };
  struct Entry {
    Text text;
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
    entries_.push_back(Entry{Text(std::move(text)), p, std::move(instance)});
    added();
    return p;
  }
  // Adds a reference to an instance owned elsewhere (or none).
  void addRef(std::string text, T* instance = nullptr) {
    entries_.push_back(Entry{Text(std::move(text)), instance, nullptr});
    added();
  }
  // Changes the text of entry i (a rename).
  void setText(std::size_t i, std::string text) {
    if (!stale_) {
      unindex(noCaseKey(entries_[i].text), i);
      if (!stale_) index(noCaseKey(text), i);
    }
    entries_[i].text = Text(std::move(text));
  }

  // The first entry of that text, any letter case; -1 when there is none.
  int indexOf(std::string_view text) const {
    if (stale_) rebuild();
    auto it = index_.find(noCaseKey(text));
    return it == index_.end() ? -1 : static_cast<int>(it->second.first);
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
    if (!stale_) {
      unindex(noCaseKey(entries_[i].text), i);
      // The entries behind it move one place on.
      if (i + 1 != entries_.size()) stale_ = true;
    }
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
    index_.clear();
    stale_ = false;
  }

 private:
  // Per key the first entry holding it and the number of entries that do.
  struct Slot {
    std::size_t first;
    std::size_t count;
  };

  void added() {
    if (!stale_) index(noCaseKey(entries_.back().text), entries_.size() - 1);
    if (watcher_) watcher_->entriesAdded(list_, entries_.size() - 1, 1);
  }
  void index(std::string key, std::size_t i) const {
    auto [it, fresh] = index_.try_emplace(std::move(key), Slot{i, 1});
    if (fresh) return;
    ++it->second.count;
    if (i < it->second.first) it->second.first = i;
  }
  // Entry i no longer holds key. When a later entry still does, its place
  // is not known here: the index is rebuilt on the next look-up.
  void unindex(const std::string& key, std::size_t i) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    if (--it->second.count == 0)
      index_.erase(it);
    else if (it->second.first == i)
      stale_ = true;
  }
  void rebuild() const {
    index_.clear();
    stale_ = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) index(noCaseKey(entries_[i].text), i);
  }

  std::vector<Entry> entries_;
  mutable std::unordered_map<std::string, Slot> index_;
  mutable bool stale_ = false;
  ListWatcher* watcher_ = nullptr;
  int list_ = 0;
};

}  // namespace model
