#pragma once
// Parse of the engine's view contents (the objects of one view, or of all
// views) into the client's model.
#include <string>
#include <string_view>

#include "visuclient/model/VisuModel.h"

namespace visu {

inline constexpr int kItemsOfView = 1;      // objects of one view
inline constexpr int kItemsOfAllViews = 2;  // all objects

inline constexpr const char* kListViewError =
    "Unerwarteter Fehler in der Liste dieser Ansicht, bitte kontrollieren Sie die Definition der Liste in "
    "dieser Ansicht";

// Parses every "[" ... "]" block of the answer: object items and the list
// view of the view at viewIndex. False when a block's index is no integer;
// the objects parsed before it stay.
bool ParseViewContents(VisuModel& model, std::string_view answer, int viewIndex, int itemMode);

// One object item (the block after its index). A new object is created only
// when its head fields are complete; a known one takes its value type,
// value, placements, looks and unit. False when the item is refused and
// nothing changed.
bool ParseObjectItem(VisuModel& model, int engineIndex, std::string_view item, int itemMode);

// The list-view block: "view index&settings&widths&headlines&count&(row)...".
// Used only when its view index is viewIndex. An error shows the list error
// and leaves the list view as far as it was filled; false then.
bool ParseListViewBlock(VisuModel& model, int viewIndex, std::string_view text);

// Every ";" between a "[" and its "]" becomes "@"; the last character stays.
void MaskSemicolonsInBrackets(std::string& text);

}  // namespace visu
