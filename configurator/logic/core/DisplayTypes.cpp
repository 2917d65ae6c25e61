/*
 * Builds the list of display types to choose from and applies the choice to an object.
 * ListDisplayTypes gathers entries from the project's state pictures, user displays and user
 * types, using DisplayRowShown as the filter for the first of these. Each entry is one
 * semicolon-separated text whose first field tells its origin. ApplyDisplayChoice expects such a
 * text with that first field already removed.
 */
#include "configurator/logic/core/DisplayTypes.h"

#include "configurator/logic/core/StatePictures.h"
#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace logic {

bool DisplayRowShown(std::uint32_t typId, std::uint32_t typMaske, const model::TZustInfoRec& row) {
  if (typId == kAllDisplayTypes) return true;
  const auto rowId = static_cast<std::uint32_t>(row.TypID);
  if (typId != 0 && rowId != 0 && typId == rowId) return true;
  // Rows with ids 9001 to 9999 are listed for any type id but 0.
  if (typId != 0 && rowId >= 9001 && rowId <= 9999) return true;
  const std::uint32_t m = row.Typmaske;
  // Without a match by id the masks decide, and an empty mask on either side matches nothing.
  if (typMaske == 0 || m == 0) return false;
  const std::uint32_t both = m & typMaske;
  // Sharing the bit 0x10000000 alone is not enough: a row mask 0x10000001 fits typMaske 0x10000001
  // but not 0x10000000.
  if (m & 0x10000000u) return both > 0x10000000u;
  // For a typMaske below 0x10000000 one common bit suffices, so 6 fits a row mask 2. From there on
  // the row must hold all its bits.
  return (typMaske < 0x10000000u && both != 0) || both == typMaske;
}

std::string CurrentLookEntry(std::string_view objName, std::string_view typInfoB) {
  if (typInfoB.empty()) return {};
  return "O;" + std::string(objName) + ";" + std::string(typInfoB);
}

// The row is checked by at(), which throws when it is out of range.
std::string StandardEntry(const model::Project& p, std::size_t row) {
  return "S;" + p.ZustInfoRecs.at(row).BMPBez + ";" + model::BuildStateBitmapInfo(p, row);
}

std::string UserDisplayEntry(std::uint32_t mask, std::string_view name, std::string_view pictureText) {
  return "U" + std::to_string(mask) + ";" + std::string(name) + ";" + std::string(pictureText);
}

std::string UserTypeEntry(std::string_view typeName, std::string_view pictureText) {
  return "X;" + std::string(typeName) + ";" + std::string(pictureText);
}

std::uint32_t UserDisplayMask(std::string_view entry) {
  std::string first = model::GetSemiField(1, entry);
  if (first.empty() || first[0] != 'U') return 0;
  std::uint32_t v = 0;
  // Reads digits up to the first other character, so "U12;..." gives 12 and a bare "U" gives 0.
  for (std::size_t i = 1; i < first.size() && first[i] >= '0' && first[i] <= '9'; ++i)
    v = v * 10 + static_cast<std::uint32_t>(first[i] - '0');
  return v;
}

DisplayListing ListDisplayTypes(model::Project& p, std::string_view current, std::uint32_t typId,
                                std::uint32_t typMaske) {
  DisplayListing out;
  if (!current.empty())
    out.entries.push_back({"Aktuell: " + model::GetSemiField(2, current), std::string(current), nullptr});
  for (std::size_t i = 0; i < p.ZustInfoRecs.size(); ++i) {
    const model::TZustInfoRec& r = p.ZustInfoRecs[i];
    if (!DisplayRowShown(typId, typMaske, r)) continue;
    // The mask also collects rows without a type name, which pass the filter but get no entry.
    out.gesTypMaske |= r.Typmaske;
    if (!r.Typ.empty()) out.entries.push_back({r.BMPBez, StandardEntry(p, i), nullptr});
  }
  for (auto& e : p.UsrBMPList) {
    if (!e.obj) continue;
    const std::uint32_t mask = UserDisplayMask(e.obj->s);
    // The user display must hold all bits asked for: mask 6 fits typMaske 2 but not 9. A typMaske
    // of 0 lets each one through.
    if (typId == kAllDisplayTypes || (mask & typMaske) == typMaske)
      out.entries.push_back({e.text, e.obj->s, e.obj});
  }
  if (typId == kAllDisplayTypes)
    for (auto& e : p.TypDefBList) {
      const model::TStrObj* t = p.TypDefList.find(e.text);
      if (e.obj && t && t->Art == 2)
        out.entries.push_back({e.text, UserTypeEntry(e.text, e.obj->s), nullptr});
    }
  return out;
}

// Looks among the built-in types first, so they win over a user type of the same name.
bool DisplayTypeStates(const model::Project& p, std::string_view typeName, std::vector<std::string>& states,
                       bool& builtIn) {
  states.clear();
  builtIn = false;
  if (const model::TStrObj* row = p.TypStdList.find(typeName)) {
    builtIn = true;
    std::string kind = model::GetSemiField(2, row->s), count;
    // The kind may carry a count behind a slash: "20/5" means five states. Kinds other than 1, 2
    // and 20 list no states, yet the type counts as known.
    if (std::size_t slash = kind.find('/'); slash != std::string::npos) {
      count = kind.substr(slash + 1);
      kind = kind.substr(0, slash);
    }
    int n = 0;
    if (kind == "1" || kind == "2")
      n = 2;
    else if (kind == "20")
      n = model::StrToIntTolerant(count, 0);
    for (int i = 1; i <= n; ++i) {
      std::string v = model::GetKeyValue(std::to_string(i) + ":", row->s);
      // Only the part before ">" is the state's text; without one the whole value is taken.
      states.push_back(v.substr(0, v.find('>')));
    }
    return true;
  }
  if (const model::TStrObj* t = p.TypDefList.find(typeName)) {
    for (int i = 1;; ++i) {
      std::string key = std::to_string(i) + "Z:";
      // The first missing number ends the list, so states behind a gap are not found.
      if (!HasWholeKey(key, t->s)) break;
      states.push_back(model::GetKeyValue(key, t->s));
    }
    return true;
  }
  return false;
}

bool ApplyDisplayChoice(const model::Project& p, model::TPSObj& obj, std::string_view chosen) {
  if (chosen.empty()) return false;
  // The three fields derive from one another in this order: pictures, state text from the
  // pictures' type name, object type from the state text. If no pictures remain, TypInfo is kept.
  obj.TypInfoB = model::DropFirstField(chosen);
  if (!obj.TypInfoB.empty()) obj.TypInfo = model::BuildTypeInfoStr(p, model::GetSemiField(1, obj.TypInfoB));
  obj.ObjTyp = model::GetSemiField(1, obj.TypInfo);
  return true;
}

}  // namespace logic
