/*
 * Builds in memory the small project the logic tests share: first the user types, then the objects
 * that refer to them. The types must come first, because an object of kind 'U' gets a copy of its
 * type's state text when it is added.
 */
#include "configurator/logic/core/tests/LogicProject.h"

#include <stdexcept>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace logic::testing {

namespace {

void addType(model::Project& p, const std::string& name, const std::string& states) {
  auto t = std::make_unique<model::TStrObj>();
  // The stored text starts with the type name, then pairs a state name with its value:
  // "Schalter;1Z:aus;1V:0;2Z:an;2V:1".
  t->s = name + ";" + states;
  t->Art = 2;
  p.TypDefList.add(name, std::move(t));
}

model::TPSObj& add(model::Project& p, const char* name, char kind, const char* type, int valCode,
                   int devCode = 0, int hdwTyp = 0) {
  model::TPSObj& o = *model::AddNewObject(p, name, true, false);
  o.ObjArt = kind;
  o.ObjTyp = type;
  o.ValCode = valCode;
  o.HdwKind = valCode;
  o.DevCode = devCode;
  o.HdwTyp = hdwTyp;
  if (kind == 'U') {
    const int i = p.TypDefList.indexOf(type);
    // An unknown type leaves the state text empty. As this is a copy, changing one object's
    // TypInfo leaves the type and other objects alone.
    o.TypInfo = i >= 0 ? p.TypDefList[static_cast<std::size_t>(i)].obj->s : std::string();
    o.maxVal = model::CountTypeStates(o.TypInfo);
  }
  return o;
}

}  // namespace

std::unique_ptr<model::Project> MakeLogicProject() {
  auto pp = std::make_unique<model::Project>();
  model::Project& p = *pp;
  p.Einst.IPCentr = "127.0.0.1";
  p.Einst.IPTaskR = "127.0.0.1";
  // With port 0 the engine picks a free port, which StartEngine then finds through the process.
  p.Einst.PortTaskR = 0;
  addType(p, "Schalter", "1Z:aus;1V:0;2Z:an;2V:1");
  addType(p, "Markise", "1Z:oben;1V:0;2Z:halb offen;2V:1;3Z:ganz unten;3V:2");
  addType(p, "Schloss", "1Z:entriegelt;1V:0;2Z:verriegelt;2V:1;3Z:offen;3V:2");
  addType(p, "Kontakt", "1Z:geschlossen;1V:0;2Z:offen;2V:1");
  addType(p, "Szene", "1Z:Aus;1V:0;2Z:Film ab;2V:1;3Z:Essen;3V:2");
  add(p, "Flurlicht", 'U', "Schalter", 2, 0, 1);
  add(p, "Dielenlicht", 'U', "Schalter", 2, 0, 1);
  // The blank is deliberate: the tests find this object as "Keller_Licht".
  add(p, "Keller Licht", 'U', "Schalter", 2, 0, 1);
  add(p, "Markise", 'U', "Markise", 6, 1300, 1);
  add(p, "Haustuer", 'U', "Schloss", 5, 1190, 1);
  add(p, "Tuer", 'U', "Kontakt", 5, 0, 2);
  add(p, "Szene", 'U', "Szene", 3);
  add(p, "Laufschrift", 'S', "Text", 0).StartVal = "";
  model::TPSObj& soll = add(p, "Sollwert", 'N', "Raumthermostat", 10000, 0, 1);
  // Start values are text with a decimal comma, while the limits below are numbers.
  soll.StartVal = "20,0";
  soll.minVal = 6;
  soll.maxVal = 30;
  model::TPSObj& dimmer = add(p, "Dimmer", 'N', "Dimmer", 40, 0, 1);
  dimmer.maxVal = 10;
  dimmer.StartVal = "0";
  add(p, "Zaehler", 'N', "Zahl", 50).StartVal = "0";
  for (const char* m : {"Abend", "Morgen", "Pruefung"}) add(p, m, 'M', "Makro", 0);
  return pp;
}

model::TPSObj& Obj(model::Project& p, const char* name) {
  model::TPSObj* o = p.ObjList.find(name);
  // Throwing ends the test with the missing name instead of dereferencing a null pointer.
  if (!o) throw std::invalid_argument(std::string("no object ") + name);
  return *o;
}

}  // namespace logic::testing
