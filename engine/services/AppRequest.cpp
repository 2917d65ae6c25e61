// "appreq" [client id, request code, text]. The engine holds no app client
// records yet: a sign-on finds no free record ("-2"), every other request
// an unknown id ("*ERROR ID").
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlAppReq::execute(XmlRpcValue& params, XmlRpcValue& result) {
  intParam(params, 0);
  const int code = intParam(params, 1);
  textParam(params, 2);
  answer(result, code == 1 ? "-2" : code >= 2 ? "*ERROR ID" : "");
}

}  // namespace engine::services
