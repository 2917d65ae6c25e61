/*
 * Creates an object from the input of the new-object dialog. The typed name is first checked for
 * the two special macro names, which can also decide the type; only then is a missing type
 * refused. After that the object is added to the project, its fields are filled from the input and
 * the type tables, and the change is reported. The input is updated on the way, even when creation
 * fails later.
 */
#include "configurator/logic/core/NewObject.h"

#include "configurator/logic/core/ObjectEditor.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace logic {

std::vector<std::string> NewObjectTypes(const model::Project& p) {
  std::vector<std::string> types;
  for (const auto& e : p.TypDefList) types.push_back(e.text);
  for (const char* t : {"Dimmer", "Jalousie", "JaloLam", "Zahl", "Zeichen", "Knopf", "Makro"})
    types.push_back(t);
  return types;
}

// Blanks and case are ignored for the comparison alone: " init " gives the field "INIT" and the
// object "*INIT", while another name comes back exactly as typed.
NewObjectName SpecialObjectName(std::string_view typed) {
  const std::string trimmed = model::TrimBlanks(typed);
  const std::string upper = model::UpperText(trimmed);
  if (upper == "INIT" || upper == "END") return {upper, "*" + upper, true};
  return {std::string(typed), std::string(typed), false};
}

model::TPSObj* CreateNewObject(model::Project& p, platform::UserPort& port, NewObjectInput& in) {
  if (model::TrimBlanks(in.name).empty()) {
    port.error(kNoNameEntered);
    return nullptr;
  }
  const NewObjectName special = SpecialObjectName(in.name);
  in.name = special.field;
  // Must come before the type check, so that INIT and END work without a chosen type.
  if (special.macro) in.type = "Makro";
  if (in.type.empty()) {
    port.error(kNoTypeChosen);
    return nullptr;
  }
  const std::string name = model::BlanksToUnderscore(special.objName);
  model::TPSObj* o = model::AddNewObject(p, name, true, true);
  if (!o) return nullptr;
  // Falls back to the field text, so the macro "*INIT" is described as "INIT".
  const std::string descr = in.descr.empty() ? in.name : in.descr;
  if (!model::TrimBlanks(in.plan).empty()) {
    model::TPlan plan;
    plan.Name = in.plan;
    o->Plan = {plan};
  }
  o->ObjNam = name;
  o->ObjDescr = descr;
  o->ObjTyp = in.type;
  if (in.type == "Zahl") o->ObjArt = 'N';
  if (in.type == "Zeichen") o->ObjArt = 'S';
  if (in.type == "Knopf") o->ObjArt = 'B';
  o->ExecEvent = 4;
  model::CheckTypeChange(p, *o, "");
  if (const model::TStrObj* info = p.TypDefList.find(in.type)) o->TypInfo = info->s;
  if (const model::TStrObj* info = p.TypDefBList.find(in.type)) o->TypInfoB = info->s;
  // An empty textWidth must not be called, as that would throw. A name 80 wide gives a width of
  // 145.
  if (!in.hasBitmap && !o->Plan.empty() && in.textWidth) o->Plan.front().Width = in.textWidth(name) + 65;
  p.reportChanged(*o);
  return o;
}

}  // namespace logic
