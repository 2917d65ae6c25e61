#pragma once
// The object editor without widgets: the room code derived on closing, the
// own program split into free and generated lines and stored back, the
// keyword check, the variable rows, renaming, the start page, and the
// working copy that OK commits and Cancel drops.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace logic {

inline constexpr const char* kNoNameEntered = "Kein Name eingegeben";
inline constexpr const char* kNoEntrySelected = "Kein Eintrag ausgew\xE4hlt";
inline constexpr const char* kVarTypeMissing = "Typ der Variablen muss angegeben werden";
inline constexpr const char* kWrongKeyword =
    "F\xFCr das Objekt %s wird das falsche Schl\xFCsselwort \"%s\" verwendet.";
inline constexpr const char* kTimeTableVar = "Zeittabelle";
inline constexpr const char* kTimeTableSysVar = "Zeittabelle&4&1&0&1&";
inline constexpr int kNameInputKind = 42;
inline constexpr int kNameMaxLength = 32;

// The first two characters in upper case, "KÜ" as "KU".
std::string RoomCodeOf(std::string_view text);
// The room code after closing: trimmed, and derived from the location when
// it is empty and a location is set.
std::string DerivedRoomCode(std::string_view location, std::string_view roomCode);

// The own program of an object as the page shows it.
struct ProgramLines {
  std::vector<std::string> memo;       // free lines without their mark; '§' shown as character 23
  std::vector<std::string> generated;  // MrkAuto: generated lines as stored
  std::vector<std::string> shown;      // AutoAnwLB: generated statements without their mark
  bool sectionSeen = false;            // a section line: "&Menü-Makro bearbeiten" disabled
};
ProgramLines SplitAnwList(const std::vector<std::string>& anwList);
// MrkAuto unchanged, then each memo line right-trimmed as "-" + line (a
// first character 23 as '§').
std::vector<std::string> JoinAnwList(const std::vector<std::string>& generated,
                                     const std::vector<std::string>& memo);

// 0 keyword absent, 1 present, 2 present with an object of device code 1190
// (the error box shown).
int CheckWrongKeyword(const model::Project& p, std::string_view line, std::string_view keyword,
                      platform::UserPort& port);
// The check over all memo lines: true when it showed an error.
bool CheckKeywords(const model::Project& p, const std::vector<std::string>& memo, platform::UserPort& port);

// One row of the variable grid.
struct VarRow {
  std::string name, type, start;
};
std::vector<VarRow> VarRowsOf(const std::vector<std::string>& varList);
// The type names offered for a variable: TypDefList, then the five plain ones.
std::vector<std::string> VariableTypes(const model::Project& p);
// The start values offered for a type: its states; none for the plain types.
std::vector<std::string> StartValuesOf(const model::Project& p, std::string_view type);
// VarList from the named rows; a row "Zeittabelle" adds the closed time
// table entry to SysVars instead (once).
void StoreVarRows(const std::vector<VarRow>& rows, std::vector<std::string>& varList, std::string& sysVars);
// The first row with a name but no type, if any.
std::optional<std::size_t> RowWithoutType(const std::vector<VarRow>& rows);

// Renaming from the editor: the typed name checked and carried into the
// project (the object, its list entry, every reference, its device) and
// into the editor's working copy work (name, statements, a description
// left at the name). false with the message shown.
bool RenameFromEditor(model::Project& p, model::TPSObj& obj, std::string_view typed, model::TPSObj& work);

// Where the editor opens.
enum class ObjPage { General, Program, TimeTable, Visual };
struct StartRecord {
  int Code = 0;
  int Page = 0;
  int GPos = 0;
  std::string Msg;
  char Mode = ' ';
};
struct StartPage {
  ObjPage page = ObjPage::General;  // the first page, active after creation
  bool keepCreated = true;          // no rule chose a page
  bool selectLine = false;          // select a line of the memo
  int line = 0;                     // 0-based line to select
  bool selectAtChar = false;        // Code 1: the line holding character GPos
  int charPos = 0;
  std::string message;  // shown in the error panel when not empty
  bool viewListEnabled = true;
};
StartPage StartPageOf(const StartRecord& s);

// The object editor's working copy: the object and its device's value key
// as they were; OK writes the copy back, Cancel leaves the object alone.
class ObjectWorkingCopy {
 public:
  ObjectWorkingCopy(model::Project& p, model::TPSObj& obj);
  model::TPSObj& work() { return work_; }
  model::TPSObj& original() { return obj_; }
  std::string& valueType() { return valueType_; }
  void commit();

 private:
  model::Project& p_;
  model::TPSObj& obj_;
  model::TPSObj work_;
  std::string valueType_;
};

}  // namespace logic
