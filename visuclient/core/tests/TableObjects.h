#pragma once
// Objects of the time-table tests, added to a model as a load would.
#include <memory>
#include <string>

#include "visuclient/model/VisuModel.h"

namespace visutest {

inline visu::TPSObj& AddTableObject(visu::VisuModel& model, int mainIdx, const std::string& name, char kind,
                                    int valCode, const std::string& states = {}, int devCode = 0) {
  auto obj = std::make_unique<visu::TPSObj>();
  obj->ObjIdxMain = mainIdx;
  obj->ObjNam = name;
  obj->ObjKind = kind;
  obj->ValCode = static_cast<std::uint16_t>(valCode);
  obj->DevCode = static_cast<std::uint16_t>(devCode);
  obj->TypInfo = states;
  return model.AddObject(std::move(obj));
}

}  // namespace visutest
