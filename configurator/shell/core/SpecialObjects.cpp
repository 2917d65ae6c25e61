/*
 * Connects eight project fields, each holding an object's name, with lists the user picks from. A
 * static table pairs a field with the predicate that decides which objects its list offers, and
 * the same index i addresses table row, entries and selection. The constructor fills the lists and
 * preselects the stored names; select() changes only the selection, and nothing reaches
 * ProjectData until store() runs.
 */
#include "configurator/shell/core/SpecialObjects.h"

#include "configurator/model/TextHelpers.h"

namespace shell {

namespace {

using model::TPSObj;

bool historyLevel(const TPSObj& o) {
  return o.ObjArt == 'N' && o.Format == 0 && o.DevCode == 0;
}
// HdwTyp 0 is required for both kinds. An 'N' object must also have a start value shorter than two
// characters, so "5" or an empty one passes and "10" does not.
bool sysLogSwitch(const TPSObj& o) {
  return o.HdwTyp == 0 && ((o.ObjArt == 'U' && (o.ValCode == 2 || o.ValCode == 3)) ||
                           (o.ObjArt == 'N' && o.StartVal.size() < 2));
}
bool textObject(const TPSObj& o) {
  return o.ObjArt == 'S';
}
// Differs from sysLogSwitch in accepting any HdwTyp except 1.
bool mainSwitch(const TPSObj& o) {
  return o.ObjArt == 'U' && o.ValCode == 2 && o.TypInfo.find(";3Z:") == std::string::npos && o.HdwTyp != 1;
}

}  // namespace

const std::array<SpecialObjectList, kSpecialListCount>& specialObjectLists() {
  using D = model::TProjectData;
  static const std::array<SpecialObjectList, kSpecialListCount> lists = {{
      {"HistoryLevelCB", "Level f\xFCr History", &D::HistoryLevelObj, historyLevel},
      {"SysLogSwitchCB", "Einstellung f\xFCr Systemlog", &D::SysLogSwitch, sysLogSwitch},
      {"ComErrorCB", "Objekt f\xFCr Verbindungsfehler", &D::ComErrMacro, textObject},
      {"GeneralErrorCB", "Allgemeines Fehlerobjekt", &D::GeneralErrMacro, textObject},
      {"SabotageCB", "Objekt f\xFCr Sabotagemeldungen", &D::SabotageMacro, textObject},
      {"LowBatCB", "Objekt f\xFCr Batteriemeldungen", &D::LowBatMacro, textObject},
      {"MainSwitchHeatingCB", "Hauptschalter f\xFCr Heizen", &D::MainSwitchHeating, mainSwitch},
      {"MainSwitchCoolingCB", "Hauptschalter f\xFCr K\xFChlen", &D::MainSwitchCooling, mainSwitch},
  }};
  return lists;
}

SpecialObjects::SpecialObjects(model::Project& p) : p_(p) {
  p_.markChanged();
  const auto& lists = specialObjectLists();
  for (std::size_t i = 0; i < kSpecialListCount; ++i) {
    // The blank entry lets the user clear a role: store() trims it to an empty string.
    entries_[i] = {" "};
    // Objects with bit 2 of InternObj set are kept out before the list's own predicate is asked.
    for (const auto& e : p_.ObjList)
      if ((e.obj->InternObj & 2) == 0 && lists[i].offers(*e.obj)) entries_[i].push_back(e.text);
    selected_[i] = -1;
    const std::string& stored = p_.ProjectData.*lists[i].field;
    if (stored.empty()) continue;
    // Case is ignored and the first match wins, so a stored "alarm" selects "Alarm" and store()
    // writes back that spelling. A name that is no longer offered leaves -1, which store() turns
    // into an empty field.
    for (std::size_t k = 0; k < entries_[i].size(); ++k)
      if (model::sameTextNoCase(entries_[i][k], stored)) {
        selected_[i] = static_cast<int>(k);
        break;
      }
  }
}

void SpecialObjects::store() {
  const auto& lists = specialObjectLists();
  for (std::size_t i = 0; i < kSpecialListCount; ++i) {
    const int sel = selected_[i];
    p_.ProjectData.*lists[i].field =
        sel < 0 ? std::string() : model::TrimBlanks(entries_[i][static_cast<std::size_t>(sel)]);
  }
}

}  // namespace shell
