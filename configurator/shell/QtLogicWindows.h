#pragma once
// The logic editor's windows as the shell opens them: the object editor
// "Objekt bearbeiten" on one object, modally over the main window.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "configurator/model/Project.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace logic {
class TSelPictureF;
}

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

 private:
  model::Project& project_;
  platform::UserPort& port_;
  std::function<std::int32_t()> accessMask_;
  QPointer<QWidget> owner_;
  std::unique_ptr<logic::TSelPictureF> pictures_;
};

}  // namespace shell
