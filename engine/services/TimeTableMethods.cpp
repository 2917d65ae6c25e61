// "gettimetable" and "settimetable". The engine keeps no switching-time
// tables yet: a listing finds nothing and a change answers "ERROR".
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlgetTimeTable::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, std::string());
}

void xmlsetTimeTable::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, "ERROR");
}

}  // namespace engine::services
