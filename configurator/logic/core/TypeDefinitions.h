#pragma once
// The type window without widgets: while open it holds the user types taken
// out of TypDefList (built-in types stay there and are listed read-only);
// close() puts them back in the list's order. Every change of a user type,
// its states or their pictures sets ProjectChanged.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kReservedSuffix = " - reserviert";
inline constexpr const char* kTypeRefused = "Dieser Typ existiert schon oder ist reserviert";

// The reserved names shown at the end of the type list.
const std::vector<std::string>& ShownReservedTypes();
// Whether a new type name is one of the refused reserved names (any case).
bool ReservedTypeName(std::string_view name);

class TypeDefinitions {
 public:
  struct Entry {
    std::string caption;  // name, or name + " - reserviert"
    model::TStrObj* obj = nullptr;
    std::unique_ptr<model::TStrObj> owned;  // user types while the window is open
  };

  // The sorted order of texts as indexes (the window passes the German
  // collation); by default upper-case byte order.
  using Order = std::function<std::vector<std::size_t>(const std::vector<std::string>& texts)>;
  explicit TypeDefinitions(model::Project& p, Order order = {});
  ~TypeDefinitions();
  TypeDefinitions(const TypeDefinitions&) = delete;
  TypeDefinitions& operator=(const TypeDefinitions&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  // The type name of an entry (caption without the reserved suffix).
  std::string typeName(int index) const;
  bool userType(int index) const;

  // A new user type; the index of its entry, -1 when the name is blank or
  // refused (refused: true).
  int addType(std::string_view name, bool& refused);
  // Removes the entry and its TypDefBList and TypDefList entries.
  bool deleteType(int index);

  std::vector<std::string> states(int index) const;
  bool addState(int index, std::string_view text);
  bool deleteState(int index, int state);  // state counted from 1
  bool moveState(int index, int state, bool up);

  // The type's picture reference of a state ("" none).
  std::string picture(int index, int state) const;
  bool setPicture(int index, int state, std::string_view ref);
  bool removePicture(int index, int state);

  // Puts the user types back into TypDefList; later calls do nothing.
  void close();

 private:
  void storeStates(int index, const std::vector<std::string>& states);
  model::TStrObj* pictureEntry(int index) const;
  void dropPictureEntryIfEmpty(int index);
  bool editable(int index) const;
  void sortEntries();

  model::Project& p_;
  Order order_;
  std::vector<Entry> entries_;
  bool closed_ = false;
};

}  // namespace logic
