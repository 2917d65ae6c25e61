/*
 * Translates between the kind letters of visual forms and the choices behind them, and edits an
 * object's VisuForm and Plan lists in place. CurVisuKind goes from object, type and choice to a
 * letter, SelectOutputByKind from a letter back to the choice. New forms get their defaults from
 * model::SetDefaultVisuForm, whose size a caller can pass on to AddPlacement.
 */
#include "configurator/logic/core/VisuForms.h"

#include <algorithm>

#include "configurator/model/Operations.h"

namespace logic {

namespace {

bool isNumberKind(char art) {
  return art == 'N' || art == 'F' || art == 'I';
}

}  // namespace

char CurVisuKind(const model::TPSObj& obj, std::string_view type, VisuChoice choice) {
  if (isNumberKind(obj.ObjArt)) {
    // The blind types win over the chosen output, so numOut has no effect for them.
    if (type == "Jalousie" || type == "JaloLam") return 'J';
    switch (choice.numOut) {
      case 1:
        return 'G';
      case 2:
        return 'R';
      case 3:
        return obj.DevCode >= 10000 && obj.DevCode <= 10030 ? 'X' : 'D';
      // Covers 0 as well as -1, so a number without a choice counts as 'P'.
      default:
        return 'P';
    }
  }
  if (obj.ObjArt == 'S') return 'P';
  if (obj.ObjArt == 'U') {
    switch (choice.outForm) {
      case 1:
        return 'P';
      case 2:
        return 'Q';
      default:
        return 'I';
    }
  }
  return obj.ObjArt;
}

// Only 'N' and 'U' are mapped back, though CurVisuKind also treats 'F' and 'I' as numbers. 'D' and
// 'X' share choice 3 because the device code tells them apart there. A letter without an entry,
// such as 'J', leaves both choices at -1.
VisuChoice SelectOutputByKind(char objArt, char letter) {
  VisuChoice c;
  if (objArt == 'N') {
    switch (letter) {
      case 'P':
        c.numOut = 0;
        break;
      case 'G':
        c.numOut = 1;
        break;
      case 'R':
        c.numOut = 2;
        break;
      case 'D':
      case 'X':
        c.numOut = 3;
        break;
      default:
        break;
    }
  } else if (objArt == 'U') {
    switch (letter) {
      case 'I':
        c.outForm = 0;
        break;
      case 'P':
        c.outForm = 1;
        break;
      case 'Q':
        c.outForm = 2;
        break;
      default:
        break;
    }
  }
  return c;
}

std::optional<char> ObjectVisuTypeOf(char objArt, int numOut) {
  if (objArt == 'B') return 'B';
  // The range check guards the index into the letters: 0 gives 'Z', 1 'G', 2 'R', 3 'X'. Unlike in
  // CurVisuKind, 0 is not 'P' and 3 does not depend on the device code.
  if (objArt == 'N' && numOut >= 0 && numOut <= 3) return "ZGRX"[numOut];
  return std::nullopt;
}

std::optional<int> LookKindIndexOf(char letter, int devCode) {
  switch (letter) {
    case ' ':
    case 'B':
      return 6;
    case 'D':
      return 4;
    case 'G':
      return 2;
    case 'J':
      return 5;
    case 'P':
      return 0;
    case 'Q':
      return 1;
    case 'R':
      return 3;
    case 'X':
    case 'Y':
      return devCode == 10016 || devCode == 10017 ? 8 : 7;
    default:
      return std::nullopt;
  }
}

std::vector<std::string> VisuFormNames(const model::TPSObj& obj) {
  std::vector<std::string> names;
  for (const model::TVisuForm& f : obj.VisuForm)
    if (!f.VisuName.empty()) names.push_back(f.VisuName);
  return names;
}

bool HasVisuFormName(const model::TPSObj& obj, std::string_view name) {
  return std::any_of(obj.VisuForm.begin(), obj.VisuForm.end(),
                     [&](const model::TVisuForm& f) { return f.VisuName == name; });
}

ElementSize EnsureStandardForm(model::Project& p, model::TPSObj& obj, char kind) {
  ElementSize size;
  // The size is still {0, 0} here, which AddPlacement answers by using its text size.
  if (!obj.VisuForm.empty()) return size;
  model::SetDefaultVisuForm(p, obj, 0, kStandardVisuName, kind, false, size.width, size.height);
  return size;
}

bool AddVisuForm(model::Project& p, model::TPSObj& obj, std::string_view name, char kind) {
  if (name.empty() || HasVisuFormName(obj, name)) return false;
  int width = 0, height = 0;
  // The index one past the last form makes this an append; the returned size is not needed.
  model::SetDefaultVisuForm(p, obj, static_cast<int>(obj.VisuForm.size()), name, kind, false, width, height);
  return true;
}

void DeleteVisuForm(model::TPSObj& obj, int i) {
  if (i < 0 || i >= static_cast<int>(obj.VisuForm.size())) return;
  obj.VisuForm.erase(obj.VisuForm.begin() + i);
}

bool AddPlacement(model::TPSObj& obj, std::string_view view, std::string_view visuName,
                  ElementSize defaultSize, ElementSize textSize) {
  // Only the view name counts, so a second form of the object cannot be placed in the same view.
  if (std::any_of(obj.Plan.begin(), obj.Plan.end(), [&](const model::TPlan& pl) { return pl.Name == view; }))
    return false;
  // The sizes are never mixed: a default of 80 by 0 gives way to textSize in both directions.
  const ElementSize size = defaultSize.width > 0 && defaultSize.height > 0 ? defaultSize : textSize;
  obj.Plan.push_back({std::string(view), std::string(visuName), 5, 5, size.width, size.height});
  return true;
}

void RemovePlacement(model::TPSObj& obj, int i) {
  if (i < 0 || i >= static_cast<int>(obj.Plan.size())) return;
  obj.Plan.erase(obj.Plan.begin() + i);
}

// Moves the lower bound and leaves the upper one alone: 30 with a maximum of 20 becomes 19, and
// equal bounds also count as a clash.
int MinAfterChange(int minVal, int maxVal) {
  return minVal >= maxVal ? maxVal - 1 : minVal;
}

// The counterpart for a changed maximum: 3 with a minimum of 5 becomes 6.
int MaxAfterChange(int minVal, int maxVal) {
  return maxVal <= minVal ? minVal + 1 : maxVal;
}

}  // namespace logic
