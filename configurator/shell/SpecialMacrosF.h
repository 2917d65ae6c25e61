#pragma once
// "Spezielle Objekte": the objects that play a fixed role for the whole
// project, one drop-down list each.
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <functional>

#include "configurator/shell/core/SpecialObjects.h"

namespace shell {

class TSpecialMacrosF : public QDialog {
  Q_OBJECT

 public:
  // Creating it marks the project changed.
  explicit TSpecialMacrosF(model::Project& project, QWidget* parent = nullptr);

  std::function<void(const std::string& keyword)> openHelp;

  std::array<QComboBox*, kSpecialListCount> lists{};
  QPushButton *OkBt, *CancelBt, *HelpBt;

 private:
  SpecialObjects core_;
};

}  // namespace shell
