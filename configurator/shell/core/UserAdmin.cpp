/*
 * Edits a list of users held as pointers to records that UserList or created_ owns. The user
 * selected through click() is copied into the public password and views; storePassword() and
 * storeViews() carry them back into the record and mark the project only on a real difference.
 * Names, order and membership live in entries_ until ok() rebuilds UserList from it.
 */
#include "configurator/shell/core/UserAdmin.h"

#include <algorithm>
#include <map>

#include "configurator/model/Fields.h"

namespace shell {

std::vector<UserView> readUserViews(std::string_view text) {
  std::vector<UserView> views;
  for (int n = 1;; ++n) {
    // For "Wohnen:1&Keller:0&" the first two fields give Wohnen with input and Keller without; the
    // empty third field ends the loop. The last two characters are cut off unread except for the
    // final one, so a field of one character gives an empty name.
    const std::string field = model::GetSepField(n, text, '&');
    if (field.empty()) break;
    UserView v;
    v.name = field.size() >= 2 ? field.substr(0, field.size() - 2) : std::string();
    v.input = field.back() != '0';
    views.push_back(std::move(v));
  }
  return views;
}

std::string userViewsText(const std::vector<UserView>& views) {
  std::string text;
  for (const UserView& v : views) text += v.name + (v.input ? ":1&" : ":0&");
  return text;
}

UserAdmin::UserAdmin(model::Project& p, platform::UserPort& port) : p_(p), port_(port) {
  for (const auto& v : p_.ViewList) allViews_.push_back(v.text);
  // The entries borrow the records and must not outlive them; ownership stays with UserList until
  // ok().
  for (const auto& u : p_.UserList) entries_.push_back({u.text, u.obj});
  if (!entries_.empty()) click(0);
  showPassword = p_.Einst.ShowPassw;
}

UserAdmin::~UserAdmin() = default;

void UserAdmin::click(int index) {
  select(index);
  const model::TUserData* u = selectedObject();
  password = u ? u->Passw : std::string();
  views = u ? readUserViews(u->Views) : std::vector<UserView>{};
}

void UserAdmin::storePassword() {
  model::TUserData* u = selectedObject();
  if (!u || u->Passw == password) return;
  u->Passw = password;
  p_.markChanged();
}

void UserAdmin::storeViews() {
  model::TUserData* u = selectedObject();
  if (!u) return;
  std::string text = userViewsText(views);
  // Compares the rewritten text, so a record holding "Keller:2&" becomes "Keller:1&" and counts as
  // a change although no right was altered.
  if (u->Views == text) return;
  u->Views = std::move(text);
  p_.markChanged();
}

void UserAdmin::setInput(std::size_t index, bool input) {
  if (index >= views.size()) return;
  views[index].input = input;
  storeViews();
}

void UserAdmin::takeView(int allViewsIndex) {
  if (allViewsIndex < 0 || allViewsIndex >= static_cast<int>(allViews_.size())) return;
  const std::string& name = allViews_[static_cast<std::size_t>(allViewsIndex)];
  // Names are compared without case, so a user who has "Keller" does not get "KELLER" as a second
  // entry.
  if (std::any_of(views.begin(), views.end(),
                  [&](const UserView& v) { return model::sameTextNoCase(v.name, name); }))
    return;
  views.push_back({name, false});
  storeViews();
}

bool UserAdmin::removeView(int index) {
  if (index < 0 || index >= static_cast<int>(views.size())) {
    port_.error(kNoEntrySelected);
    return false;
  }
  views.erase(views.begin() + index);
  storeViews();
  return true;
}

void UserAdmin::newUser() {
  std::string name;
  if (!port_.input("Eingabe", "Neuer Benutzer", name, 1, 24)) return;
  views.clear();
  password.clear();
  // created_ owns the record while the entry only points to it. The shown fields were emptied by
  // hand because select(), unlike click(), is not followed by reading the record.
  created_.push_back(std::make_unique<model::TUserData>());
  entries_.push_back({name, created_.back().get()});
  select(static_cast<int>(entries_.size()) - 1);
  p_.markChanged();
}

void UserAdmin::rename() {
  if (selected_ < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  std::string name = entries_[static_cast<std::size_t>(selected_)].text;
  if (!port_.input("Eingabe", "Neuer Name:", name, 1, 64)) return;
  entries_[static_cast<std::size_t>(selected_)].text = name;
  p_.markChanged();
}

void UserAdmin::remove() {
  if (selected_ < 0) {
    port_.error(kNoEntrySelected);
    return;
  }
  // Takes away only the entry; the record stays with its owner until ok() finds no entry claiming
  // it.
  entries_.erase(entries_.begin() + selected_);
  selected_ = -1;
  views.clear();
  password.clear();
  if (!entries_.empty()) click(0);
  p_.markChanged();
}

void UserAdmin::move(int from, int to) {
  const int n = static_cast<int>(entries_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  model::TUserData* shown = selectedObject();
  auto entry = entries_[static_cast<std::size_t>(from)];
  entries_.erase(entries_.begin() + from);
  // After the erase, to is the final row: moving 0 to 2 in A, B, C leaves B, C and then gives B,
  // C, A. The selection is then found again by its record, since its row may have shifted.
  entries_.insert(entries_.begin() + to, entry);
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].obj == shown) selected_ = static_cast<int>(i);
  p_.markChanged();
}

void UserAdmin::ok() {
  storeViews();
  // The records change hands: UserList's and the new ones, in the list's
  // order; a deleted user's record goes with what is left over.
  std::map<model::TUserData*, std::unique_ptr<model::TUserData>> records;
  while (!p_.UserList.empty()) {
    // The pointer is read before release() takes the entry out, as it is the key by which the
    // entries find their record.
    model::TUserData* obj = p_.UserList[0].obj;
    std::unique_ptr<model::TUserData> owned = p_.UserList.release(0);
    if (owned) records[obj] = std::move(owned);
  }
  // std::move is only a cast here, so c.get() still yields the key before the assignment empties
  // c.
  for (auto& c : created_) records[c.get()] = std::move(c);
  created_.clear();
  for (const auto& e : entries_) {
    auto it = records.find(e.obj);
    // An emptied pointer means an earlier entry with the same record has already taken ownership;
    // the later one is added as a reference.
    if (it != records.end() && it->second) {
      p_.UserList.add(e.text, std::move(it->second));
    } else {
      p_.UserList.addRef(e.text, e.obj);  // a record UserList only referred to
    }
  }
  p_.Einst.ShowPassw = showPassword;
}

}  // namespace shell
