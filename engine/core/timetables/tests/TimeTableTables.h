/*
 * Ties a set of in-memory program tables to a folder, so a test can add objects, put files in
 * place, run the load, save or edit functions and read back the result. The index that add()
 * returns is the one obj() takes, and objects are numbered in the order they are added.
 */
#pragma once
// Program tables built by hand for the time-table tests: objects with a
// value variable of a chosen type, in a temporary program folder.
#include <memory>
#include <string>

#include "engine/core/program/ProgramTables.h"
#include "engine/core/tests/TempDir.h"

namespace engine::timetables::testing {

using engine::testing::readFile;

class Tables {
 public:
  std::int32_t add(const std::string& name, ValueRecord value, char kind = 'U', int decimals = 2) {
    auto v = std::make_unique<VariableRecord>();
    v->name = name + "." + name;
    v->value = std::move(value);
    v->decimals = static_cast<std::uint8_t>(decimals);
    auto o = std::make_unique<ObjectRecord>();
    o->index = static_cast<std::int32_t>(tables.objects.size());
    o->name = name;
    o->kind = kind;
    o->valueVar = v.get();
    o->valueVarIndex = static_cast<std::int32_t>(tables.variables.size());
    v->ownerIndex = o->index;
    v->owner = o.get();
    // The raw pointers set above stay valid, because moving a unique_ptr hands over the record
    // without relocating it. Both indexes were taken before these pushes and so match the new
    // positions.
    tables.variables.push_back(std::move(v));
    tables.objects.push_back(std::move(o));
    return static_cast<std::int32_t>(tables.objects.size()) - 1;
  }
  ObjectRecord& obj(std::int32_t i) { return *tables.objects.at(static_cast<std::size_t>(i)); }
  std::string folder() const { return dir.prefix(); }
  std::string file(const char* name) const { return dir.prefix() + name; }
  std::string read(const char* name) const { return readFile(file(name)); }
  void write(const char* name, const std::string& text) const {
    std::ofstream(file(name), std::ios::binary) << text;
  }

  ProgramTables tables;
  engine::testing::TempDir dir;
};

}  // namespace engine::timetables::testing
