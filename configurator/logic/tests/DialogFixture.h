#pragma once
// The fixture of the statement dialog tests: the test house and a scripted
// user port; dialogs are shown, filled by control name and closed with
// their buttons.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/logic/core/tests/StatementTable.h"
#include "platform/qt/testing/WindowFixture.h"

namespace logic::testing {

class DialogFixture : public platform::qt::harness::WindowFixture {
 public:
  std::unique_ptr<model::Project> project = MakeLogicProject();

  template <class D>
  D& show(std::unique_ptr<D>& d) {
    window = d.get();
    d->show();
    platform::qt::harness::processEvents();
    return *d;
  }
  void click(const char* name) {
    platform::qt::harness::mouseClick(c<QPushButton>(name));
    platform::qt::harness::processEvents();
  }
  QString label(const char* name) { return c<QLabel>(name)->text(); }
  bool pick(const char* box, const std::string& entry) {
    return platform::qt::harness::choose(c<QComboBox>(box), q(entry));
  }
  // A choice as the user's click makes it, without the pop-up (which does
  // not open offscreen in a window shown after another one).
  bool select(const char* box, const std::string& entry) {
    QComboBox* b = c<QComboBox>(box);
    const int i = b->findText(q(entry));
    if (i < 0 || !b->isEnabled()) return false;
    b->setCurrentIndex(i);
    emit b->activated(i);
    platform::qt::harness::processEvents();
    return true;
  }
};

}  // namespace logic::testing
