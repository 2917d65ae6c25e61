#pragma once
// "Benutzerverwaltung Panorel": who may sign on to the visualisation
// client, with which password, and which views each may open for input or
// for watching only. Opened modally from the project menu and the settings
// window (ShowUserAdmin).
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "configurator/shell/controls/ExtListBox.h"
#include "configurator/shell/core/UserAdmin.h"

namespace shell {

class TUserAdminF : public QDialog {
  Q_OBJECT

 public:
  // port asks the names with the input kinds of ShowInputDialog.
  TUserAdminF(model::Project& project, platform::UserPort& port, QWidget* parent = nullptr);

  std::function<void(const std::string& keyword)> openHelp;
  UserAdmin& core() { return core_; }

  QPushButton *NewBt, *RenameBt, *DelBt, *HelpBt, *OKBt;
  TExtListBox* UserLB;
  QLineEdit* PasswEd;
  QCheckBox* ShowPasswCB;
  QListWidget *UserViewsLB, *AllViewsLB;
  QToolButton *GetViewBt, *DelUserViewBt;

 private:
  // A drag in UserLB changed its order: the core takes it over.
  void syncOrder();
  void showUsers();
  void showUser();
  void showViews();
  void onClick(QAbstractButton* b, const std::function<void()>& f);

  UserAdmin core_;
};

// Creates the window, shows it modally and frees it.
void ShowUserAdmin(model::Project& project, platform::UserPort& port, QWidget* parent,
                   const std::function<void(const std::string&)>& openHelp = {});

}  // namespace shell
