#pragma once
// Built-in object types and state-picture sets, the state string and the
// state-picture string of objects, and the type-change rules.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "format/WeekdayNames.h"

namespace model {

// Resource lines split at CR LF (a last line without CR LF counts).
std::vector<std::string> ResourceLines(std::string_view name);

void LoadTypStrRecs(Project& p);
void LoadStateInfoList(Project& p);
// The icon catalogue of the picture choice: resource name and description
// per entry, blank lines dropped.
struct IconEntry {
  std::string name, description;
};
std::vector<IconEntry> LoadIconCatalog();
void InitWeekdayList(Project& p);
// Fills TypStdList from TypStrRecs (what the module manager does at start).
void FillTypStdList(Project& p);
void InitTypeLists(Project& p);
// The whole start-up sequence of the tables: records, TypStdList, type lists,
// weekday list.
void LoadBuiltInTypes(Project& p);

std::string TypStrByTypeCode(const Project& p, std::string_view typeCode);
std::string GetTypeInfo(const Project& p, std::string_view typeName);
std::string GetTypeBitmapInfo(const Project& p, std::string_view typeName);
std::string BuildTypeInfoStr(const Project& p, std::string_view typeName);
std::string BuildStateBitmapInfo(const Project& p, std::size_t index);
std::string StateBitmapInfoByTyp(const Project& p, std::string_view typeName);
std::string StateBitmapInfoByKey(const Project& p, std::string_view accessKey);
std::string GetTypeStateText(const Project& p, std::string_view typeName, int n);
int GetTypeStateIndex(std::string_view stateString, std::string_view stateText);
int CountTypeStates(std::string_view stateString);
// The object's ObjTyp already holds the new type; false when the user
// declines the change (nothing changed).
bool CheckTypeChange(Project& p, TPSObj& obj, std::string_view oldType);
int DefaultHdwKind(char objArt, std::string_view typeName, int valCode);
int WeekdayMask(std::string_view text);

using format::kWeekdayNames;  // Sunday first

}  // namespace model
