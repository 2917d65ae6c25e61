#pragma once
// The texts apps receive: the description of the modules and objects (the
// app data list) in modes 1, 3 and 7, and the list of app-reported values.
// Entries end with "%06", parts of an entry are joined by "%07", fields
// by "%08" (these three characters each).
#include <cstdint>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// The kind name of a value-kind or device code; empty for other codes.
std::string valueKindName(std::int32_t code);

// One object's description; "ERROR" (with a log line) for an index outside
// the table or an empty slot. May set the object's device code to 1 (the
// kinds "Taster" and "Taster2").
std::string buildObjectAppData(interp::Interpreter& it, std::int32_t index, int mode);

// Every module with its members, then every single object.
std::string buildAppDataList(interp::Interpreter& it, int mode);

// "name=value%06" for every app-reported variable in index order.
std::string buildAppValueList(const interp::Interpreter& it);

}  // namespace engine::services
