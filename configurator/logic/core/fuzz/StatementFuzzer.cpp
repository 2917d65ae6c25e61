// Any bytes as a statement line of a project file, taken apart by every
// reader of the statement dialogs and written again. The first byte picks
// the object of the object statement. The line is also searched for the
// references of every object and copied by the pattern copy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/logic/core/Condition.h"
#include "configurator/logic/core/CopyObjects.h"
#include "configurator/logic/core/ObjAction.h"
#include "configurator/logic/core/SimpleStatements.h"
#include "configurator/logic/core/StatementLines.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/model/ObjectRefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto project = logic::testing::MakeLogicProject();
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  logic::ClassifyLine(text);
  logic::LineText(text);
  logic::NormalizeRangeValue(text);
  logic::BuildWait(logic::ParseWait(text).clock);
  for (int mode = 1; mode <= 2; ++mode)
    logic::BuildFileStatement(mode, logic::ParseFileStatement(mode, text));
  logic::BuildMail(logic::ParseMail(text));
  for (int mode = 1; mode <= 5; ++mode) logic::BuildChoice(mode, logic::ParseChoice(mode, text));
  std::vector<std::string> lines = {text};
  logic::IndentLines(lines);
  logic::ConditionModel condition(*project, {2026, 12, 17});
  condition.init(text);
  condition.ok();
  const auto& obj = *project->ObjList[data[0] % project->ObjList.size()].obj;
  logic::ObjActionModel action(*project, obj, obj.ObjNam);
  action.init(text);
  action.ok();
  // The line copied by pattern, the variable characters taken from its start.
  const logic::MacroPattern pattern(*project, {text}, text.substr(0, data[0] % 4));
  std::vector<std::string> copied;
  pattern.appendTo(copied, "OG");
  // The line in a macro's list, searched for every object's name.
  auto& macro = *project->ObjList[project->ObjList.size() - 1].obj;
  macro.AnwList = {text};
  for (const auto& e : project->ObjList) model::FindObjectRefs(*project, e.obj->ObjNam);
  macro.AnwList.clear();
  return 0;
}
