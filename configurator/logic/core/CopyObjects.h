#pragma once
// "Makros und Objekte kopieren" without widgets: an object copied as a new
// one, or its statements copied into every object whose name matches the
// source's but for a variable part, with names inside the statements
// carried over to each target's part.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace logic {

inline constexpr const char* kNoVarChars =
    "Keine variablen Zeichen angegeben, Kopiervorgang wird nicht gestartet";
inline constexpr const char* kVarCharsNotInName =
    "Die variablen Zeichen kommen im Objektnamen nicht vor, Kopiervorgang wird nicht gestartet";
inline constexpr const char* kMacroCopied = "Makro wurde in %d Objekte kopiert";
inline constexpr const char* kOverwriteMacros =
    "Die Anweisungen von %d Objekten werden durch die des Quell-Objekts ersetzt. Kopiervorgang starten?";
inline constexpr const char* kBadObjectName =
    "Der Objektname muss mit einem Buchstaben beginnen und darf nur Buchstaben, Ziffern und \"_\" "
    "enthalten (h\xF6"
    "chstens 32 Zeichen).";

// A letter A to Z or a to z, then letters, digits or "_"; at most 32.
bool IsObjectName(std::string_view name);

// Mode 2: a copy of src named typed (blanks as "_") without hardware and
// placements, below the source. Null with the message shown when the name
// is empty, breaks the name rule or exists.
model::TPSObj* CopyAsNewObject(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                               std::string_view typed);

// The statements of the source prepared for copying with the variable
// characters varChars (at pos in the source's name): each line split into
// plain text and the names outside double quotes that hold varChars. Looks
// names up in p's objects, so p outlives it.
class MacroPattern {
 public:
  MacroPattern(const model::Project& p, const std::vector<std::string>& lines, std::string_view varChars);
  // The lines with each such name carried over to own part, where the
  // carried name is an object of the project at this call; other names
  // stay.
  void appendTo(std::vector<std::string>& out, std::string_view own) const;

 private:
  // A name of a line: its bytes in the line's text and its entry in names_.
  struct Spot {
    std::size_t from, size, name;
  };
  struct Line {
    std::string text;
    std::vector<Spot> spots;  // in the order of the text
  };
  // A distinct name that holds varChars, carried once per target.
  struct Name {
    std::string text;
    std::vector<std::size_t> hits;  // positions of varChars in it
  };
  const model::StringList<model::TPSObj>& objects_;
  std::vector<Line> lines_;
  std::vector<Name> names_;
  std::size_t varLen_;
};

// Modes 0 (replace) and 1 (append): the count of targets; -1 when the copy
// was refused or declined (the message shown, nothing changed).
int CopyMacroToMatches(model::Project& p, platform::UserPort& port, const model::TPSObj& src,
                       std::string_view varChars, bool append);

}  // namespace logic
