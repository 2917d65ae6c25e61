#pragma once
// Placement and look texts of an object, as the view contents carry them.
#include <string_view>

#include "visuclient/model/VisuObject.h"

namespace visu {

// "view;look;left;top;width;height"; left and top default to 0, width and
// height to 10.
TObjView ParseObjView(std::string_view text);
// The first placement goes to entry 1 (entry 0 stays for the all-objects
// view); a placement on a view the object already has is not added.
void AddPlacement(TPSObj& obj, std::string_view text);

// "name;kind;no-input;key=value;..." with the client's look defaults.
TVisuForm ParseVisuForm(std::string_view text);
// A look whose name the object already has is not added; a look added to an
// object without operator input gets NoInput.
void AddVisuForm(TPSObj& obj, std::string_view text);

}  // namespace visu
