#pragma once
// The window "Benutzerverwaltung Panorel" without widgets: the users who
// may sign on to the visualisation client, their passwords and the views
// each may open, with input allowed or for watching only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"
#include "configurator/shell/core/Settings.h"
#include "platform/UserPort.h"

namespace shell {

struct UserView {
  std::string name;
  bool input = false;  // checked: input allowed
  bool operator==(const UserView&) const = default;
};

// The "&"-separated entries "name:1" or "name:0" of a Views text, up to
// the first empty one; an entry is checked unless it ends in "0".
std::vector<UserView> readUserViews(std::string_view views);
// Each view's name, ":1" or ":0" and "&".
std::string userViewsText(const std::vector<UserView>& views);

// Edits the records it shares with UserList: a stored password or view
// list is the project's at once; new users, deletions, renames and the
// order reach UserList only at ok(). Every change marks the project
// changed, also a password, a view right and the order.
class UserAdmin : public ListSelection<model::TUserData> {
 public:
  // FormCreate: all views, the users, the first shown.
  UserAdmin(model::Project& p, platform::UserPort& port);
  ~UserAdmin();
  UserAdmin(const UserAdmin&) = delete;
  UserAdmin& operator=(const UserAdmin&) = delete;

  const std::vector<std::string>& allViews() const { return allViews_; }

  // The shown user: PasswEd and UserViewsLB.
  std::string password;
  std::vector<UserView> views;
  bool showPassword = false;

  // UserLBClick: the password and views of the user at index.
  void click(int index);
  // PasswEdExit: the typed password to the selected user.
  void storePassword();
  // The shown views to the selected user.
  void storeViews();
  // Sets the input right of the shown view at index and stores the views.
  void setInput(std::size_t index, bool input);
  // GetViewBt: appends the view unless the user has it, shown only.
  void takeView(int allViewsIndex);
  // DelUserViewBt: removes the chosen view of the user.
  bool removeView(int index);
  // NewBt, RenameBt, DelBt.
  void newUser();
  void rename();
  void remove();
  // A drag moved the user at from to the row to.
  void move(int from, int to);
  // OKBt: the views stored, UserList := the list, ShowPassw.
  void ok();

 private:
  model::Project& p_;
  platform::UserPort& port_;
  std::vector<std::string> allViews_;
  std::vector<std::unique_ptr<model::TUserData>> created_;  // until ok() takes them
};

inline constexpr const char* kUserAdminTitle = "Benutzerverwaltung Panorel";

}  // namespace shell
