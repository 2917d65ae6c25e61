#pragma once
// The object editor's visual forms without widgets: the kind letter of a
// form from the object and the page's choices, the radio entries of a
// letter, the look dialog's kind index, and the edits of the object's forms
// and placements.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

inline constexpr const char* kStandardVisuName = "Standard";
inline constexpr const char* kNoViews = "Keine Ansichten vorhanden - erstellen Sie zuerst Ansichten";
inline constexpr const char* kConnectNeedsBoth =
    "Darstellungsform und Ansicht m\xFCssen zur Zuordnung ausgew\xE4hlt sein";
inline constexpr const char* kNoLookSelected = "Keine Visualsierungsdarstellung ausgew\xE4hlt";
inline constexpr const char* kVisuFormExists = "Dieser Eintrag existiert schon";
inline constexpr int kVisuNameInputKind = 3;
inline constexpr int kVisuNameMaxLength = 32;

// The page's radio choices: "Ausgabe" (numbers) and "Anzeigeform" (typed
// devices); -1 when nothing is chosen.
struct VisuChoice {
  int numOut = -1;
  int outForm = -1;
  bool operator==(const VisuChoice&) const = default;
};

// CurVisuKind: the letter of the form the controls describe. type is the
// type the editor's list shows.
char CurVisuKind(const model::TPSObj& obj, std::string_view type, VisuChoice choice);
// SelectOutputByKind: the entries a letter selects for the object's kind.
VisuChoice SelectOutputByKind(char objArt, char letter);
// The object's own VisuType written when form 0 is stored; nullopt: kept.
std::optional<char> ObjectVisuTypeOf(char objArt, int numOut);
// The look dialog's kind index of a letter; nullopt for a letter it has no
// kind for.
std::optional<int> LookKindIndexOf(char letter, int devCode);

// The non-empty names of the object's forms, in order.
std::vector<std::string> VisuFormNames(const model::TPSObj& obj);
bool HasVisuFormName(const model::TPSObj& obj, std::string_view name);

struct ElementSize {
  int width = 0, height = 0;
  bool operator==(const ElementSize&) const = default;
};
// A form "Standard" with the kind's defaults when the object has none; the
// kind's default size then, else {0, 0}.
ElementSize EnsureStandardForm(model::Project& p, model::TPSObj& obj, char kind);
// Appends a new form with the kind's defaults; false (nothing added) when
// the name is empty or the object has a form of that name.
bool AddVisuForm(model::Project& p, model::TPSObj& obj, std::string_view name, char kind);
// Removes form i (the following forms move down); placements keep the name.
void DeleteVisuForm(model::TPSObj& obj, int i);

// Places the object in a view at 5,5: with the default size when both are
// above 0, else with textSize. false (nothing changed) when the object is
// already placed there.
bool AddPlacement(model::TPSObj& obj, std::string_view view, std::string_view visuName,
                  ElementSize defaultSize, ElementSize textSize);
void RemovePlacement(model::TPSObj& obj, int i);

// The range spins: "von" below "bis", "bis" above "von".
int MinAfterChange(int minVal, int maxVal);
int MaxAfterChange(int minVal, int maxVal);

}  // namespace logic
