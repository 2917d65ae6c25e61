#pragma once
// The logic editor's windows as the shell opens them: the object editor
// "Objekt bearbeiten" on one object, modally over the main window.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "configurator/model/Project.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace logic {
class TCopyObjF;
class TEditMakroF;
class TEMailCfgF;
class TSelPictureF;
}  // namespace logic

namespace shell {

class QtLogicWindows : public LogicEditorWindows {
 public:
  // accessMask: the access-protection mask of the run at each opening.
  QtLogicWindows(model::Project& project, platform::UserPort& port, std::function<std::int32_t()> accessMask);
  ~QtLogicWindows() override;
  void setWindow(QWidget* owner) { owner_ = owner; }

  void editObject(model::TPSObj& obj, const TDefStart& start, int viewIdx, int visuIdx) override;
  // "Anwesenheitssimulation" modally; its switch object made when rows remain.
  void presenceSimulation() override;
  // "Ausführungszeiten von Makros" modally over parent.
  void macroTimes(QWidget* parent);
  // The program's one picture choice; its catalogue is loaded on first use.
  logic::TSelPictureF& pictures();
  // "Typendefinition" modally over parent.
  void typeDefinitions(QWidget* parent);
  // "e-mail Konfiguration" (one window for the run) and the sun times,
  // modally over the active window.
  bool offersMailSettings() const override { return true; }
  void mailSettings() override;
  bool offersSunTimes() const override { return true; }
  bool sunTimes() override;
  // "Neues Objekt anlegen" modally over parent (no view, no picture): true
  // on OK with the new object's name.
  bool newObject(QWidget* parent, std::string& name);
  // "Makros und Objekte kopieren" (one window for the run) on obj modally
  // over parent; save is its "aktuelles Projekt sichern".
  void copyObject(QWidget* parent, model::TPSObj& obj, const std::function<void()>& save);
  // The program's one statement editor (made on first use), shown by the
  // object editors and the analog sensor dialogs.
  logic::TEditMakroF& statementEditor();

 private:
  model::Project& project_;
  platform::UserPort& port_;
  std::function<std::int32_t()> accessMask_;
  QPointer<QWidget> owner_;
  std::unique_ptr<logic::TSelPictureF> pictures_;
  std::unique_ptr<logic::TEMailCfgF> mail_;
  std::unique_ptr<logic::TCopyObjF> copy_;
  // The statement editor of every object editor, kept for the run.
  std::unique_ptr<logic::TEditMakroF> statementEditor_;
};

}  // namespace shell
