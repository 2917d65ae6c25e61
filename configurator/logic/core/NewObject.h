#pragma once
// "Neues Objekt anlegen" without widgets: the type list, the special names
// "INIT" and "END", and the creation of an object without hardware.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace logic {

inline constexpr const char* kNoTypeChosen = "Es muss ein Typ ausgew\xE4hlt werden";
inline constexpr const char* kNewObjectHint =
    "Wenn keine Bezeichnung ein-\rgegeben wird, wird der Name\rverwendet.";

// The names of TypDefList in list order, then the seven plain types.
std::vector<std::string> NewObjectTypes(const model::Project& p);

// The typed name after the special names: "INIT" and "END" (any case)
// become the macros "*INIT" and "*END".
struct NewObjectName {
  std::string field;    // the name field's text afterwards
  std::string objName;  // the object's name
  bool macro = false;   // the type "Makro" is chosen
};
NewObjectName SpecialObjectName(std::string_view typed);

struct NewObjectInput {
  std::string name;   // the name field as typed
  std::string descr;  // the description field (sanitized)
  std::string type;   // the chosen type; empty when none
  std::string plan;   // a view to place the object in; blank: none
  bool hasBitmap = false;
  // The width of a text in the dialog's font at 10 points.
  std::function<int(const std::string&)> textWidth;
};

// The object created, or null with the message shown (no name, no type,
// the name exists). in.name and in.type are updated to the special names.
model::TPSObj* CreateNewObject(model::Project& p, platform::UserPort& port, NewObjectInput& in);

}  // namespace logic
