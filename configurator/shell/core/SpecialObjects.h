#pragma once
// The dialog "Spezielle Objekte" without widgets: the eight lists of
// objects with a fixed role for the project and their fields of
// TProjectData.
#include <array>
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace shell {

struct SpecialObjectList {
  const char* name;   // the list's object name
  const char* label;  // its caption
  std::string model::TProjectData::*field;
  bool (*offers)(const model::TPSObj& obj);
};

inline constexpr std::size_t kSpecialListCount = 8;
const std::array<SpecialObjectList, kSpecialListCount>& specialObjectLists();

class SpecialObjects {
 public:
  // FormCreate: marks the project changed and fills the lists.
  explicit SpecialObjects(model::Project& p);

  // The entries of list i: a blank first, then the offered objects'
  // names in ObjList order.
  const std::vector<std::string>& entries(std::size_t i) const { return entries_[i]; }
  // The selected entry of list i, -1 for none.
  int selected(std::size_t i) const { return selected_[i]; }
  void select(std::size_t i, int entry) { selected_[i] = entry; }

  // OkBt: every field := its list's shown text, trimmed.
  void store();

 private:
  model::Project& p_;
  std::array<std::vector<std::string>, kSpecialListCount> entries_;
  std::array<int, kSpecialListCount> selected_{};
};

}  // namespace shell
