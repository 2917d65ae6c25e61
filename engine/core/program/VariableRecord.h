#pragma once
// Variables, object types, views and value keys of one program file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ValueRecord.h"

namespace engine {

struct ObjectRecord;

struct VariableRecord {
  std::string name;                       // "NA="
  std::uint8_t decimals = 0;              // "NK="
  std::int32_t typeIndex = -1;            // "YI="
  std::int32_t ownerIndex = -1;           // "OI="
  ObjectRecord* owner = nullptr;          // refers
  std::uint8_t usesOwnerTypeInfo = 0;     // "VS=" bit value 1
  std::uint8_t varFlags = 0;              // "VS="
  std::optional<std::string> statusKey;   // "VY="
  std::optional<double> historyDeadband;  // made on first use by the history writer
  ValueRecord value;                      // "VT=", "SV="
};

// "@TYPES=" line: text always begins and ends with ";".
struct TypeRecord {
  std::string name;
  std::string text;
};

struct ViewObjectEntry {
  std::int32_t objectIndex = 0;
  std::int32_t valueCount = 0;
  std::vector<std::int32_t> valueIndexes;
};

struct ViewRecord {
  std::string name;                  // the whole view line
  std::string listValues;            // "-Vals="
  std::string listColumnWidths;      // "-ColsW="
  std::string listHeadlines;         // "-Head="
  std::int32_t listObjectCount = 0;  // "-ObjCnt="
  // Rows in line order, at most listObjectCount of them.
  std::vector<ViewObjectEntry> listObjects;
};

struct ValueKeyRecord {
  char typeLetter = 0;
  std::string key;
  std::string alias;
};

}  // namespace engine
