#include "configurator/model/Records.h"

namespace model {

TPSObj::TPSObj() = default;

}  // namespace model
