#pragma once
// The view contents that the visualisation clients load: the objects of
// one view with its list view, the objects of the whole program, and the
// current values of a view's list.
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// Answer of a view-contents request: request "=" object entries (and for a
// view its list-view block) "]". oneView false includes every object.
// "View not found" when no view has the request as its name.
std::string viewContents(interp::Interpreter& it, const std::string& request, bool oneView);

// "[" "O(owner)=text;" or "V(b)=text;" per list value "];"; "[];" for a
// view without list, "" for an index outside the view table or an empty slot.
std::string listValues(interp::Interpreter& it, int viewIndex);

// The value text of an object entry: composite texts by device code, the
// list number of list values, else the display text; none when absent.
std::optional<std::string> contentsValueText(interp::Interpreter& it, const ObjectRecord& o);

}  // namespace engine::services
