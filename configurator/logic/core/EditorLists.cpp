/*
 * Collects the names of used objects with their system variables, adds the own variables of used
 * and unused objects alike, and sorts the result.
 */
#include "configurator/logic/core/EditorLists.h"

#include <algorithm>

#include "configurator/model/Fields.h"

namespace logic {

std::vector<std::string> ObjectVariableEntries(const model::Project& p) {
  std::vector<std::string> out;
  for (const auto& e : p.ObjList) {
    const model::TPSObj* o = e.obj;
    if (!o) continue;
    if (o->Used) {
      out.push_back(o->ObjNam);
      // The first empty field ends the system variables; anything from "&" on is cut off.
      for (int i = 1;; ++i) {
        std::string f = model::GetSemiField(i, o->SysVars);
        if (f.empty()) break;
        out.push_back(o->ObjNam + "." + f.substr(0, f.find('&')));
      }
    }
    for (const std::string& v : o->VarList) out.push_back(o->ObjNam + "." + model::GetSemiField(1, v));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace logic
