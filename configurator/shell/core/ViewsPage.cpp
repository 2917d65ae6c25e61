/*
 * Keeps a working list of views whose entries point to records owned by ViewList or, for new ones,
 * by added_. Commands edit the list and the shared records, and copyToViewList() moves ownership
 * so that ViewList matches the list in content and order. The page listens to the project and
 * reloads when it is reset, except while its own copying causes the reset. Pointers into the list
 * therefore have to be looked up again after a question window.
 */
#include "configurator/shell/core/ViewsPage.h"

#include <algorithm>
#include <filesystem>

#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/AccessRights.h"

namespace shell {

namespace fs = std::filesystem;

// parts is kept by reference and must outlive the page.
ViewsPage::ViewsPage(model::Project& p, const SettingsParts& parts) : p_(p), x_(parts) {
  p_.addListener(this);
}

ViewsPage::~ViewsPage() {
  // Without this the project would go on notifying a destroyed page.
  p_.removeListener(this);
}

bool ViewsPage::locked() const {
  // Without an access mask the page is not locked.
  return x_.accessMask && (*x_.accessMask & kLockModulSym);
}

// Changes the working order only; ViewList follows in copyToViewList(). The row to is counted
// after the removal, so it is where the entry ends up, and the selection stays with its view
// rather than its row.
void ViewsPage::move(int from, int to) {
  const int n = static_cast<int>(entries_.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return;
  model::TViewInfo* sel = selectedView();
  auto entry = entries_[static_cast<std::size_t>(from)];
  entries_.erase(entries_.begin() + from);
  entries_.insert(entries_.begin() + to, entry);
  selected_ = -1;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].obj == sel) selected_ = static_cast<int>(i);
}

void ViewsPage::load() {
  entries_.clear();
  // Destroys new views that were not copied yet, so the entries pointing to them have to be
  // cleared as well.
  added_.clear();
  for (const auto& e : p_.ViewList) entries_.push_back({e.text, e.obj});
  selected_ = -1;
}

void ViewsPage::reset() {
  // A load or a cleared project while the window lives: the old views are
  // gone.
  if (!copying_) load();
}

void ViewsPage::copyToViewList() {
  // Set before the ResetScope opens and cleared after its block has closed, so that a reset() in
  // between cannot reload the list and destroy added_ while views are being moved.
  copying_ = true;
  {
    model::Project::ResetScope scope(p_);
    // Views are first collected in list order and added back only after the clear. With A, B, C in
    // ViewList and C, N, A in the list, C and A are released, N comes from added_, and B remains
    // behind to be destroyed. The objects themselves do not move, so the pointers in entries_ stay
    // valid.
    std::vector<std::unique_ptr<model::TViewInfo>> owned;
    std::vector<std::string> texts;
    for (const auto& e : entries_) {
      std::unique_ptr<model::TViewInfo> view;
      if (int i = p_.ViewList.indexOfObject(e.obj); i >= 0) {
        view = p_.ViewList.release(static_cast<std::size_t>(i));
      } else {
        auto it = std::find_if(added_.begin(), added_.end(), [&](const auto& v) { return v.get() == e.obj; });
        // An entry whose view neither owner holds is left out of ViewList.
        if (it == added_.end()) continue;
        view = std::move(*it);
        added_.erase(it);
      }
      owned.push_back(std::move(view));
      texts.push_back(e.text);
    }
    p_.ViewList.clear();  // the deleted views go with it
    added_.clear();
    for (std::size_t i = 0; i < owned.size(); ++i) p_.ViewList.add(texts[i], std::move(owned[i]));
  }
  copying_ = false;
}

// Trailing slashes are stripped so that a file name can be joined with "/" and the folder compares
// equal to a parent path: "/srv/bmp//" gives "/srv/bmp". A lone "/" is kept.
std::string ViewsPage::pictureFolder() const {
  std::string folder = p_.Einst.SysLibBMP;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

ViewsPage::Shown ViewsPage::show() const {
  Shown s;
  const model::TViewInfo* v = selectedView();
  if (!v) return s;
  s.view = true;
  s.colour = v->BKColor;
  if (v->BitmapNam.empty()) return s;
  s.label = v->BitmapNam;
  // StdDir 1 means BitmapNam is relative to the picture folder: "eg.png" with "/srv/bmp" shows
  // "/srv/bmp/eg.png". Otherwise BitmapNam is used as the path as it stands.
  s.BitMapPath = v->StdDir == 1 ? pictureFolder() + "/" + v->BitmapNam : v->BitmapNam;
  return s;
}

std::string ViewsPage::pictureError(const std::string& path) {
  return "Die Datei " + path + "\rist fehlerhaft oder nicht vorhanden";
}

// name is both the first proposal and the result, and is not changed by a cancel in the first
// round. own is the view being renamed; it is left out of the comparison so that its name may be
// kept or changed in case only. A new view passes nullptr.
bool ViewsPage::askName(const std::string& label, std::string& name, const model::TViewInfo* own) {
  while (true) {
    std::string typed = name;
    if (!x_.port->input("Eingabe", label, typed, 1, 64)) return false;
    typed = model::TrimBlanks(typed);
    if (typed.empty()) {
      // The texts are single-byte; \xFC is the u umlaut. A hex escape swallows following hex
      // digits, so a letter from a to f after it would need a split literal.
      x_.port->error("Es wurde keine Bezeichnung f\xFCr die Ansicht eingegeben");
      continue;
    }
    bool taken = std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
      return e.obj != own && model::sameTextNoCase(e.text, typed);
    });
    if (taken) {
      x_.port->error("Diese Ansicht existiert schon");
      // The rejected name becomes the next proposal, so the user can correct it instead of typing
      // it again.
      name = typed;
      continue;
    }
    name = typed;
    return true;
  }
}

void ViewsPage::newView() {
  if (locked()) return;
  p_.markChanged();
  std::string name;
  if (!askName("Bezeichnung f\xFCr neue Ansicht\r(z.B. Erdgeschoss):", name, nullptr)) return;
  // Used when no screenSize is supplied: 1280 by 1024 gives a view of 1080 by 824 at 100, 100,
  // which leaves 100 on every side.
  int width = 1280, height = 1024;
  if (x_.screenSize) x_.screenSize(width, height);
  auto v = std::make_unique<model::TViewInfo>();
  v->Name = name;
  v->BKColor = 0xFFFFFF;
  v->Top = 100;
  v->Left = 100;
  v->Width = width - 200;
  v->Height = height - 200;
  // The entry takes the raw pointer before v is moved into added_, after which v is empty.
  entries_.push_back({name, v.get()});
  added_.push_back(std::move(v));
}

void ViewsPage::rename() {
  if (locked()) return;
  model::TViewInfo* v = selectedView();
  if (!v) {
    x_.port->error(kNoViewSelected);
    return;
  }
  const std::string old = entries_[static_cast<std::size_t>(selected_)].text;
  std::string name = old;
  if (!askName("Bitte geben Sie die neue Bezeichnung ein:", name, v)) return;
  // The question's window may have refilled the list: the entry by its view.
  for (auto& e : entries_)
    if (e.obj == v) e.text = name;
  // The references are searched by the old name, which is why it was copied before the entry was
  // overwritten.
  model::RenameViewRefs(p_, old, name);
  v->Name = name;
  p_.markChanged();
}

void ViewsPage::remove() {
  if (locked()) return;
  model::TViewInfo* v = selectedView();
  if (!v) {
    x_.port->error(kNoViewSelected);
    return;
  }
  if (!x_.port->askYesNo("Soll die Ansicht wirklich gel\xF6scht werden?")) return;
  p_.markChanged();
  // Found again by its view: the question's window may have refilled the list.
  auto entry = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.obj == v; });
  if (entry == entries_.end()) return;
  // Needs the entry's text, so it runs before the erase. A view still in added_ is destroyed just
  // below; one owned by ViewList lives until copyToViewList().
  model::DeleteViewRefs(p_, entry->text);
  entries_.erase(entry);
  std::erase_if(added_, [&](const auto& own) { return own.get() == v; });
  selected_ = entries_.empty() ? -1 : 0;
}

bool ViewsPage::choosePicture(const std::function<bool(const std::string& path)>& loads) {
  if (locked()) return false;
  if (selected_ < 0 && !entries_.empty()) selected_ = 0;
  model::TViewInfo* v = selectedView();
  if (!v) {
    x_.port->error(kNoViewSelected);
    return false;
  }
  if (!x_.files) return false;
  std::string start = v->BitmapNam;
  // A stored name without a slash lies in the picture folder, so the chooser opens on its full
  // path. If that file is gone, it opens in BitmapFolder with nothing chosen.
  if (!start.empty() && start.find('/') == std::string::npos) start = pictureFolder() + "/" + start;
  std::error_code ec;
  std::string folder = p_.BitmapFolder, chosen;
  if (!start.empty() && fs::is_regular_file(start, ec)) {
    folder = fs::path(start).parent_path().string();
    chosen = start;
  }
  if (!x_.files->openFile("Hintergrundbild", folder, "", kPictureFilter, chosen)) return false;
  // Tested before anything is written, so a file that cannot be shown leaves the view's former
  // picture in place.
  if (!loads(chosen)) {
    x_.port->error(pictureError(chosen));
    return false;
  }
  p_.markChanged();
  // The picture folder compared as the file system names folders.
  fs::path picked(chosen);
  // An empty picture folder is excluded because a bare file name has an empty parent path and
  // would match it. "/srv/bmp/eg.png" in folder "/srv/bmp" is stored as "eg.png" with StdDir 1; a
  // file elsewhere keeps its full path with StdDir 0.
  if (!pictureFolder().empty() && picked.parent_path() == fs::path(pictureFolder())) {
    v->BitmapNam = picked.filename().string();
    v->StdDir = 1;
  } else {
    v->BitmapNam = chosen;
    v->StdDir = 0;
  }
  return true;
}

// StdDir may keep its value, since show() looks at it only when BitmapNam is not empty.
void ViewsPage::removePicture() {
  if (locked()) return;
  if (model::TViewInfo* v = selectedView())
    v->BitmapNam.clear();
  else
    x_.port->error(kNoViewSelected);
}

void ViewsPage::chooseColour() {
  if (locked()) return;
  model::TViewInfo* v = selectedView();
  if (!v) {
    x_.port->error(kNoViewSelected);
    return;
  }
  if (!x_.files) return;
  auto colour = static_cast<std::uint32_t>(v->BKColor);
  if (x_.files->chooseColour(colour)) v->BKColor = static_cast<model::Colour>(colour);
}

void ViewsPage::designer() {
  if (locked()) return;
  if (selected_ < 0 && !entries_.empty()) selected_ = 0;
  if (selected_ < 0 || !x_.designer) return;
  std::string name = entries_[static_cast<std::size_t>(selected_)].text;
  int index = selected_;
  // The designer receives a row of the working list, so ViewList must have the same order first.
  // Name and index are copies and survive a refill of the list.
  copyToViewList();
  x_.designer(name, index);
  p_.markChanged();
}

void ViewsPage::defaultLooks() {
  if (!locked() && x_.defaultLooks) x_.defaultLooks();
}

}  // namespace shell
