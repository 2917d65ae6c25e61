/*
 * Runs the logic editor's dialogs modally for the shell. Some are built on the stack for one call
 * and their results read once exec returns; the picture choice, mail settings, copy window and
 * statement editor are made on first use and kept in members, so later calls meet the same
 * instance. The object editor joins both kinds: a new form gets the kept picture choice and
 * statement editor. Until setWindow is called owner_ is null, and dialogs that rely on it open
 * without a parent.
 */
#include "configurator/shell/QtLogicWindows.h"

#include <QApplication>
#include <QDialog>

#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/Astro1F.h"
#include "configurator/logic/CopyObjF.h"
#include "configurator/logic/EMailCfgF.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/HardwarePanel.h"
#include "configurator/logic/MakroTimesF.h"
#include "configurator/logic/NewObjF.h"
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

// Defined here because the header only forward-declares the window classes, and unique_ptr needs
// their complete types to delete them.
QtLogicWindows::~QtLogicWindows() = default;

logic::TSelPictureF& QtLogicWindows::pictures() {
  if (!pictures_) pictures_ = std::make_unique<logic::TSelPictureF>(project_);
  return *pictures_;
}

void QtLogicWindows::typeDefinitions(QWidget* parent) {
  logic::TTypDefF types(project_, pictures(), parent);
  types.exec();
}

namespace {

// activeWindow is null while no window of the application has the focus; owner then stands in.
QWidget* activeOr(QWidget* owner) {
  QWidget* active = QApplication::activeWindow();
  return active ? active : owner;
}

// A window kept for the run shown modally over parent, which owns it only
// while it shows (the run's window outlives any parent).
void execOver(QDialog& dialog, QWidget* parent) {
  // The flags are passed back in because setParent without them clears the window flags, and the
  // dialog would be embedded in parent instead of being a window.
  const Qt::WindowFlags flags = dialog.windowFlags();
  dialog.setParent(parent, flags);
  dialog.exec();
  // Detached again, since a parent deletes its children and the dialog already belongs to a
  // unique_ptr.
  dialog.setParent(nullptr, flags);
}

}  // namespace

void QtLogicWindows::mailSettings() {
  if (!mail_) mail_ = std::make_unique<logic::TEMailCfgF>(project_.MailData);
  execOver(*mail_, activeOr(owner_));
}

bool QtLogicWindows::sunTimes() {
  logic::TAstro1F sun(project_.Astro, port_, activeOr(owner_));
  // Cleared first, so that the return value reports only what this run of the dialog set.
  sun.UserGeoKo = false;
  sun.exec();
  return sun.UserGeoKo;
}

bool QtLogicWindows::newObject(QWidget* parent, std::string& name) {
  logic::TNewObjF form(project_, port_, parent);
  form.Plan.clear();
  form.HasBitmap = false;
  // On cancel, name keeps the caller's value.
  if (form.exec() != QDialog::Accepted) return false;
  name = form.AktObjName;
  return true;
}

void QtLogicWindows::copyObject(QWidget* parent, model::TPSObj& obj, const std::function<void()>& save) {
  if (!copy_) copy_ = std::make_unique<logic::TCopyObjF>(project_, port_);
  // Set on each call, because the kept window still holds the object and save function of the call
  // before.
  copy_->PCurObj = &obj;
  copy_->SaveProject = save;
  execOver(*copy_, parent);
}

void QtLogicWindows::presenceSimulation() {
  logic::TAnwSimF form(project_, port_, owner_);
  form.exec();
  // The result of exec is not looked at, so this also runs after a cancelled dialog.
  if (!project_.AnwSimList.empty()) model::EnsurePresenceSimObject(project_);
}

void QtLogicWindows::macroTimes(QWidget* parent) {
  logic::TMakroTimesF form(project_, port_, parent);
  form.exec();
}

logic::TEditMakroF& QtLogicWindows::statementEditor() {
  if (!statementEditor_) statementEditor_ = std::make_unique<logic::TEditMakroF>(project_, port_);
  return *statementEditor_;
}

void QtLogicWindows::editObject(model::TPSObj& obj, const TDefStart& start, int viewIdx, int visuIdx) {
  logic::ObjDefPageFactories pages;
  pages.visual = logic::VisuPageFactory(pictures());
  pages.hardware = logic::HardwarePanelFactory();
  pages.timeTable = logic::TimeTablePageFactory();
  logic::TObjDefF form(project_, port_, pages, owner_);
  form.SharedStatementEditor = &statementEditor();
  form.AktObj = &obj;
  form.DefStart = {start.Code, start.Page, start.GPos, start.Msg, start.Mode};
  // Asked at each opening, so a changed mask takes effect with the next object; without a function
  // the mask is 0.
  form.AccessMask = accessMask_ ? accessMask_() : 0;
  // The two indexes change places here: viewIdx 2 and visuIdx 5 are passed as (0, 5, 2).
  form.SetViewAndVisuIdx(0, visuIdx, viewIdx);
  form.exec();
}

}  // namespace shell
