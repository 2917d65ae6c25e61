#include "configurator/shell/QtLogicWindows.h"

#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/MakroTimesF.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/SelPictureF.h"
#include "configurator/logic/TimeTablePage.h"
#include "configurator/logic/TypDefF.h"
#include "configurator/logic/VisuPage.h"
#include "configurator/model/Operations.h"

namespace shell {

QtLogicWindows::QtLogicWindows(model::Project& project, platform::UserPort& port,
                               std::function<std::int32_t()> accessMask)
    : project_(project), port_(port), accessMask_(std::move(accessMask)) {}

QtLogicWindows::~QtLogicWindows() = default;

logic::TSelPictureF& QtLogicWindows::pictures() {
  if (!pictures_) pictures_ = std::make_unique<logic::TSelPictureF>(project_);
  return *pictures_;
}

void QtLogicWindows::typeDefinitions(QWidget* parent) {
  logic::TTypDefF types(project_, pictures(), parent);
  types.exec();
}

void QtLogicWindows::presenceSimulation() {
  logic::TAnwSimF form(project_, port_, owner_);
  form.exec();
  if (!project_.AnwSimList.empty()) model::EnsurePresenceSimObject(project_);
}

void QtLogicWindows::macroTimes(QWidget* parent) {
  logic::TMakroTimesF form(project_, port_, parent);
  form.exec();
}

void QtLogicWindows::editObject(model::TPSObj& obj, const TDefStart& start, int viewIdx, int visuIdx) {
  logic::ObjDefPageFactories pages;
  pages.visual = logic::VisuPageFactory(pictures());
  pages.timeTable = logic::TimeTablePageFactory();
  logic::TObjDefF form(project_, port_, pages, owner_);
  form.AktObj = &obj;
  form.DefStart = {start.Code, start.Page, start.GPos, start.Msg, start.Mode};
  form.AccessMask = accessMask_ ? accessMask_() : 0;
  form.SetViewAndVisuIdx(0, visuIdx, viewIdx);
  form.exec();
}

}  // namespace shell
