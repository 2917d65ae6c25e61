#include "configurator/model/Records.h"

namespace model {

TPSObj::TPSObj() = default;

void AppendSysVar(std::string& sysVars, std::string_view entry) {
  if (!sysVars.empty() && sysVars.back() != ';') sysVars += ';';
  sysVars += entry;
  sysVars += ';';
}

}  // namespace model
