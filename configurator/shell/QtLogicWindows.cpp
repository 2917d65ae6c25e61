#include "configurator/shell/QtLogicWindows.h"

#include "configurator/logic/ObjDefF.h"

namespace shell {

QtLogicWindows::QtLogicWindows(model::Project& project, platform::UserPort& port,
                               std::function<std::int32_t()> accessMask)
    : project_(project), port_(port), accessMask_(std::move(accessMask)) {}

void QtLogicWindows::editObject(model::TPSObj& obj, const TDefStart& start, int viewIdx, int visuIdx) {
  logic::TObjDefF form(project_, port_, {}, owner_);
  form.AktObj = &obj;
  form.DefStart = {start.Code, start.Page, start.GPos, start.Msg, start.Mode};
  form.AccessMask = accessMask_ ? accessMask_() : 0;
  form.SetViewAndVisuIdx(0, visuIdx, viewIdx);
  form.exec();
}

}  // namespace shell
