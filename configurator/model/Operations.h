#pragma once
// Operations on the project model: new and cleared projects, objects with
// unique names and default looks, renames, module deletion, counts.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace model {

inline constexpr const char* kDuplicateObjectMessage = "Es gibt schon ein Objekt mit diesem Namen!";
// ";" separates the fields of the project files' lines: no name holds it.
inline constexpr const char* kSeparatorInNameMessage = "Ein Name darf kein \";\" enthalten.";
bool HoldsFieldSeparator(std::string_view name);

bool NewProject(Project& p);
void ClearProject(Project& p);
void ClearProjectLists(Project& p);
void ClearViewList(Project& p);
PPSObj AddNewObject(Project& p, std::string_view name, bool withOrdNo, bool showMessage);
int NextObjOrdNo(const Project& p);
std::string DefaultObjDescr(std::string_view name);
void CreateDefaultObjects(Project& p);
void EnsurePresenceSimObject(Project& p);
void SetDefaultVisuForm(Project& p, TPSObj& obj, int index, std::string_view viewName, char kind,
                        bool keepKind, int& width, int& height);
void RenameObjectRefs(Project& p, std::string_view oldName, std::string_view newName);
// The whole-word rename of RenameObjectRefs on one statement list (lines
// with their mark); true when a line changed.
bool RenameInStatements(std::vector<std::string>& lines, std::string_view oldName, std::string_view newName);
// Renames the object, its list entry and every reference to it (statements,
// presence simulation, macro times, groups' list views, main-object names
// the special-object names of the project options and the trace list), a description
// equal to the old name, and the bound device's name with its list entry.
bool RenameObject(Project& p, TPSObj& obj, std::string_view newName);
// Renames a view (names compared exactly) in the objects' placements
// (view and look name), their looks and the users' view rights.
void RenameViewRefs(Project& p, std::string_view oldName, std::string_view newName);
// Removes the view's placements and looks from every object and the view
// from the users' rights.
void DeleteViewRefs(Project& p, std::string_view name);
// Removes one object and clears every reference that pointed at it: the
// devices and objects linked to it (the devices stay) and its trace entry.
void DeleteObject(Project& p, TPSObj* obj);
void DeleteModule(Project& p, std::string_view name);
void DeleteMacroTimes(Project& p, std::string_view macroName);
void SyncObjListNames(Project& p);
void SyncDevListNames(Project& p);
void SyncModulListNames(Project& p);
std::string MacroShortInfo(const TPSObj& obj);
std::string StripExtension(std::string_view fileName);
int ModuleRecIndexByModID(const Project& p, long long id);
void HdwKindValueRange(int code, double& minVal, double& maxVal);
void CountFhzInterfaces(Project& p);
void CountModuleSystems(Project& p);
std::string NormalizeIPAddress(Project& p, std::string_view address);

}  // namespace model
