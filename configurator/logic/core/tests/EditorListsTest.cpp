/*
 * Checks the names ObjectVariableEntries offers, in sorted order: a used object gives itself, its
 * system variables and its own variables, an unused one only the last.
 */
#include "configurator/logic/core/EditorLists.h"

#include <gtest/gtest.h>

#include "configurator/model/Operations.h"

namespace logic {
namespace {

TEST(EditorLists, UnusedObjectsGiveOnlyTheirOwnVariables) {
  model::Project p;
  model::TPSObj* used = model::AddNewObject(p, "Heizung", true, false);
  // Of a system variable, only the part before the first "&" becomes a name.
  used->SysVars = "Zeittabelle&4&1&0&1&;Soll&-2&20;";
  used->VarList = {"Stufe;Zahl;1;"};
  model::TPSObj* unused = model::AddNewObject(p, "Alt", true, false);
  unused->Used = false;
  unused->SysVars = "Geheim&-1&0;";
  unused->VarList = {"Rest;Zahl;0;"};
  EXPECT_EQ(ObjectVariableEntries(p), (std::vector<std::string>{"Alt.Rest", "Heizung", "Heizung.Soll",
                                                                "Heizung.Stufe", "Heizung.Zeittabelle"}));
}

}  // namespace
}  // namespace logic
