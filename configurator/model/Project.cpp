/*
 * Sets up a project's default looks and passes list changes on to the registered listeners. The
 * constructor gives each watched list its ProjectList number; the watcher hands that number back
 * with every addition or removal, and the reportChanged overloads add changes made in place. All
 * of these go through tell, which stays silent while a ResetScope is open. The text helpers
 * compare names without regard to case and find where a name ends, byte by byte in code page 1252.
 */
#include "configurator/model/Project.h"

#include <algorithm>

#include "configurator/model/Operations.h"

namespace model {

bool sameTextNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (platform::cp1252Upper(static_cast<unsigned char>(a[i])) !=
        platform::cp1252Upper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string noCaseKey(std::string_view text) {
  return platform::cp1252ToUpper(text);
}

// Digits, letters, the underscore (95), the backquote (96) and all bytes from 127 up belong to a
// name, so CP1252 umlauts do not split one.
bool isNameDelimiter(unsigned char c) {
  return c <= 47 || (c >= 58 && c <= 64) || (c >= 91 && c <= 94) || (c >= 123 && c <= 126);
}

namespace {

TFontInfo defaultFont(Colour colour = 0) {
  return TFontInfo{"MS Sans Serif", 8, colour, 1};
}

}  // namespace

Project::Project() {
  ObjList.watch(&watcher_, static_cast<int>(ProjectList::Objects));
  ModulList.watch(&watcher_, static_cast<int>(ProjectList::Modules));
  DevList.watch(&watcher_, static_cast<int>(ProjectList::Devices));
  ViewList.watch(&watcher_, static_cast<int>(ProjectList::Views));
  HdwIfList.watch(&watcher_, static_cast<int>(ProjectList::Interfaces));
  FhzIfList.watch(&watcher_, static_cast<int>(ProjectList::FhzInterfaces));
  UserList.watch(&watcher_, static_cast<int>(ProjectList::Users));
  GatewayBoxFocused = false;
  for (DefaultLook& l : Looks) {
    l.NoHeadline = l.NoValue = l.Stretch = false;
    l.Width = 220;
    l.Height = 50;
  }
  look(LookKind::ObjectFrame).BarColor = 0xFF0000;
  look(LookKind::Gauge).BarColor = 0xFF0000;
  look(LookKind::Slider).BarColor = 0xFFFF00;
  DefaultLook& button = look(LookKind::Button);
  button.Width = 120;
  button.Height = 40;
  button.HasPanel = false;
  // Button is left out on purpose of this list: it gets no panel record and no value font here,
  // only its heading font after the loop.
  for (LookKind k : {LookKind::Text, LookKind::ObjectFrame, LookKind::Gauge, LookKind::Slider,
                     LookKind::Dimmer, LookKind::Blinds, LookKind::RoomThermostat}) {
    DefaultLook& l = look(k);
    l.Panel = TPanelInfo{clBtnFace, k == LookKind::ObjectFrame ? 2 : 1, 0, 1, 0, false};
    l.FontHead = defaultFont(k == LookKind::ObjectFrame ? 0xFF0000 : 0);
    l.FontVal = defaultFont(k == LookKind::ObjectFrame || k == LookKind::RoomThermostat ? 0xFFFFFF : 0);
    if (k == LookKind::Dimmer || k == LookKind::Blinds) l.BarColor = clBtnFace;
  }
  button.FontHead = defaultFont();
  look(LookKind::RoomThermostat).BarColor = 0xFF0000;
}

Project::~Project() {
  // Goes first, so that emptying DevList below reaches no listener.
  listeners_.clear();
  // The lists free what they own; the links between them need no undoing.
  PresenceSimObj = nullptr;
  // DevList only refers to devices their modules own. Members die in reverse order of declaration,
  // ModulList before DevList, so without this the list would still hold pointers to freed devices.
  DevList.clear();
}

void Project::addListener(ProjectListener* listener) {
  // Null and repeated registrations are ignored, so a listener hears each event once.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void Project::removeListener(ProjectListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

template <class F>
void Project::tell(F&& f) {
  if (resetDepth_ > 0) return;
  // A listener may leave while it is told: work on a copy.
  std::vector<ProjectListener*> now = listeners_;
  // The second lookup skips a listener that an earlier one removed during this round, whose
  // pointer may be dead. One added meanwhile is first told of the next event.
  for (ProjectListener* l : now)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void Project::Watcher::entriesAdded(int list, std::size_t first, std::size_t count) {
  p_.tell([&](ProjectListener& l) { l.added(static_cast<ProjectList>(list), first, count); });
}

void Project::Watcher::entriesRemoving(int list, std::size_t first, std::size_t count) {
  p_.tell([&](ProjectListener& l) { l.removing(static_cast<ProjectList>(list), first, count); });
}

void Project::reportChanged(ProjectList list, std::size_t index) {
  tell([&](ProjectListener& l) { l.changed(list, index); });
}

namespace {

template <class T>
void reportIn(Project& p, ProjectList list, const StringList<T>& entries, const T& entry) {
  // Finds the entry by its address, not its name; a record that is not in the list is passed over
  // silently.
  int i = entries.indexOfObject(&entry);
  if (i >= 0) p.reportChanged(list, static_cast<std::size_t>(i));
}

}  // namespace

void Project::reportChanged(const TPSObj& obj) {
  reportIn(*this, ProjectList::Objects, ObjList, obj);
}
void Project::reportChanged(const TDevice& dev) {
  reportIn(*this, ProjectList::Devices, DevList, dev);
}
void Project::reportChanged(const TPSModul& mod) {
  reportIn(*this, ProjectList::Modules, ModulList, mod);
}
void Project::reportChanged(const TViewInfo& view) {
  reportIn(*this, ProjectList::Views, ViewList, view);
}
void Project::reportChanged(const TUserData& user) {
  reportIn(*this, ProjectList::Users, UserList, user);
}

Project::ResetScope::ResetScope(Project& p) : p_(p) {
  ++p_.resetDepth_;
}

Project::ResetScope::~ResetScope() {
  // The count drops before tell runs, since tell returns at any depth above 0. With two nested
  // scopes the inner end goes from 2 to 1 and reports nothing; the outer reaches 0 and sends the
  // one reset.
  if (--p_.resetDepth_ == 0) p_.tell([](ProjectListener& l) { l.reset(); });
}

}  // namespace model
