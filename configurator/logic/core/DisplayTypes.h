#pragma once
// The entries of the display-type choice: which rows of the state-picture
// table a type id and mask list, and the entry texts "O", "S", "U" and "X"
// (marker; display name; type name; pictures[; OZ:n]).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr std::uint32_t kAllDisplayTypes = 10000;

// Whether a state-picture row is listed for the type id and mask.
bool DisplayRowShown(std::uint32_t typId, std::uint32_t typMaske, const model::TZustInfoRec& row);

// "O;" + object name + ";" + the object's picture text; empty without one.
std::string CurrentLookEntry(std::string_view objName, std::string_view typInfoB);
// "S;" + display name + ";" + the row's picture text.
std::string StandardEntry(const model::Project& p, std::size_t row);
// "U" + mask + ";" + name + ";" + an object picture text.
std::string UserDisplayEntry(std::uint32_t mask, std::string_view name, std::string_view pictureText);
// "X;" + type name + ";" + the type's picture text.
std::string UserTypeEntry(std::string_view typeName, std::string_view pictureText);
// The mask of a "U" entry (the number behind its "U").
std::uint32_t UserDisplayMask(std::string_view entry);

struct DisplayListEntry {
  std::string caption;
  std::string text;
  model::TStrObj* user = nullptr;  // a "U" entry: the UsrBMPList instance
};

struct DisplayListing {
  std::vector<DisplayListEntry> entries;
  std::uint32_t gesTypMaske = 0;
};

// SetType's listing: the current look (an "O" entry text or empty), the
// standard sets the filter shows, the user display types of the mask and,
// when every set is shown, the user display types and the user types.
DisplayListing ListDisplayTypes(model::Project& p, std::string_view current, std::uint32_t typId,
                                std::uint32_t typMaske);

// The states a display entry's type lists: built-in by the kind of its
// type row, user-defined by its "nZ:" keys. False when the type is unknown.
bool DisplayTypeStates(const model::Project& p, std::string_view typeName, std::vector<std::string>& states,
                       bool& builtIn);

// The chooser's result (the chosen entry without its marker) applied to the
// object: its pictures, and with them its state text and type. False when
// nothing was chosen.
bool ApplyDisplayChoice(const model::Project& p, model::TPSObj& obj, std::string_view chosen);

}  // namespace logic
