/*
 * Runs a client's session with the engine, from starting the local server and signing on to
 * showing views and signing off. After that two timer handlers keep it going: the update tick
 * sends changed values or, while WaitingForNewTaskrunner is set, signs on again and restores the
 * views, and the alive tick sets that flag when the slot check fails. SignOnToCentral only obtains
 * the slot and the user; its callers set ActiveConnection. Waits let other events run, so
 * CloseAllViews stops the update timer before it waits, and one Busy flag covers both ticks.
 */
#include "visuclient/core/Connection.h"

#include "platform/LogSink.h"
#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ValueText.h"
#include "visuclient/model/ViewContents.h"

namespace visu {

namespace {

// Clears a password's bytes before the text lets go of them.
void forget(std::string& secret) {
  for (char& c : secret) c = '\0';
  secret.clear();
}

std::string trimmed(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Reentry guard of the timer handlers: a tick whose waits let the event
// loop run again does not start a second tick.
class Busy {
 public:
  // first_ is read before the body sets the flag. Only the guard that found the flag clear resets
  // it, so a nested tick that returns early leaves the outer tick protected.
  explicit Busy(bool& flag) : flag_(flag), first_(!flag) { flag_ = true; }
  ~Busy() {
    if (first_) flag_ = false;
  }
  bool first() const { return first_; }

 private:
  bool& flag_;
  bool first_;
};

}  // namespace

PanorelConnection::PanorelConnection(ClientSettings& settings, ConnectionList& connections, VisuModel& model,
                                     const EngineLink& link, platform::UserPort& port, ConnectionHost& host,
                                     Clock clock)
    : settings_(settings),
      config_(settings.Config),
      connections_(connections),
      model_(model),
      link_(link),
      port_(port),
      host_(host),
      clock_(std::move(clock)) {
  // Counting from construction keeps the first periodic slot check from being due at once.
  LastConnectionCheck = clock_();
}

// The state is kept here as well as in the host: UpdateVisuTimerTimer tests UpdateEnabled, so a
// tick arriving after the stop does nothing. The stored interval is what later calls with
// UpdateInterval carry on, so a waiting interval of 1500 lasts until another one is set.
void PanorelConnection::setUpdateTimer(bool enabled, int intervalMs) {
  UpdateEnabled = enabled;
  UpdateInterval = intervalMs;
  host_.setUpdateTimer(enabled, intervalMs);
}

std::string PanorelConnection::OwnAddress() const {
  const std::string own = trimmed(config_.IPAdrOwn);
  if (!own.empty()) return own;
  return LocalAddressTowards(config_.IPAdrCent, config_.IPPortCent);
}

const TUsers* PanorelConnection::CurrentUser() const {
  // VisuUserCount can be 0 while VisuUsers still holds entries, as after a cancelled login, so
  // both are checked. The result points into VisuUsers and is invalid once a sign-on replaces that
  // list.
  if (VisuUserCount <= 0 || CurUsrIdx < 0 || CurUsrIdx >= static_cast<int>(VisuUsers.size())) return nullptr;
  return &VisuUsers[static_cast<std::size_t>(CurUsrIdx)];
}

std::string PanorelConnection::ViewsFilePath(bool forWriting) const {
  const int count = forWriting ? static_cast<int>(connections_.size()) : settings_.ConnectionCounter;
  return ClientFileFolder(config_.DirBMP) + ViewsFileName(count, PgmName);
}

void PanorelConnection::enterConnectMode() {
  ConnectMode = true;
  std::vector<std::string> names;
  for (const auto& entry : connections_) names.push_back(entry.first);
  host_.showList(names);
  host_.setActionText("&Verbinden");
}

bool PanorelConnection::retryUntil(const std::function<bool()>& step, std::int64_t limitMs, int pauseMs,
                                   bool pauseFirst) {
  // The clock starts before the first pause, so that pause counts towards the limit. The step runs
  // at least once, and the limit is tested only after a failure. With a limit of 8000, a pause of
  // 2000 and pauseFirst, steps that take no time run at 2, 4, 6 and 8 seconds.
  const std::int64_t start = clock_();
  if (pauseFirst) port_.wait(pauseMs);
  for (;;) {
    if (step()) return true;
    if (clock_() - start >= limitMs) return false;
    port_.wait(pauseMs);
  }
}

// ---- start, menu, end

void PanorelConnection::FormShow() {
  if (!FirstShow) return;
  const bool listInUse = !connections_.empty() && config_.ConListEnabled;
  if (listInUse && config_.AutoConnect && !settings_.LastConnection.empty()) {
    for (const auto& [name, con] : connections_)
      if (name == settings_.LastConnection) {
        StartIP = con.URL;
        host_.setCurrentConnection(name);
        break;
      }
  }
  if (config_.AutoConnect && !config_.ConListEnabled && StartIP.empty()) StartIP = config_.IPAdrCent;
  // A StartIP leads to a connection even without AutoConnect. Without one, AutoConnect connects
  // only when the connection list is empty or switched off.
  if ((config_.AutoConnect && (connections_.empty() || !config_.ConListEnabled)) || !StartIP.empty()) {
    if (!StartIP.empty()) {
      // The start address replaces IPAdrCent for this run; ProgramEnd puts the saved one back.
      SavedCentralAddress = config_.IPAdrCent;
      const AddressAndPort url = SplitCentralAddress(StartIP);
      config_.IPAdrCent = url.Address;
      if (url.HasPort) config_.IPPortCent = url.Port;
    }
    // The server starts before the sign-on because the sign-on request names IPPortOwn as this
    // client's port.
    link_.exports().StartXMLServer(config_.IPPortOwn);
    ServerRunning = true;
    port_.wait(300);
    if (SignOnToCentral()) {
      ActiveConnection = true;
      ConnectMode = false;
      host_.setStatus(kStatusConnected);
      host_.setConnectHint("Verbindung beenden");
      retryUntil([this] { return LoadViewList(); }, kViewListLimit, 250, false);
    } else {
      host_.setStatus(kStatusNoConnection);
    }
  }
  // Cleared only at the end: while it is set, giving up the login in SignOnToCentral does not
  // close the main window.
  FirstShow = false;
}

void PanorelConnection::ActionBtClick(int selected) {
  if (selected < 0) return;
  // The same list box holds connection names in connect mode and views otherwise, so the mode
  // decides what the index means.
  if (ConnectMode) {
    if (selected >= static_cast<int>(connections_.size())) return;
    const auto& [name, con] = connections_[static_cast<std::size_t>(selected)];
    const AddressAndPort url = SplitCentralAddress(con.URL);
    config_.IPAdrCent = url.Address;
    if (url.HasPort) config_.IPPortCent = url.Port;
    host_.setCurrentConnection(name);
    host_.showList({});
    ConnectMode = false;
    ConnectToCentral();
    host_.setActionText("&Anzeigen");
    return;
  }
  OpenView(selected);
}

void PanorelConnection::ConnectMpClick() {
  if (ActiveConnection) {
    DisconnectFromCentral();
    // With a connection list in use the user picks the next central. Otherwise the click signs off
    // and connects again at once, with a new login if the engine has users, because the disconnect
    // dropped the stored name and password.
    if (!connections_.empty() && config_.ConListEnabled) {
      enterConnectMode();
      CurUsrIdx = -1;
    } else {
      ConnectToCentral();
    }
    return;
  }
  ConnectToCentral();
}

void PanorelConnection::ProgramEnd() {
  // The sign-off goes to config_.IPAdrCent, so it must happen before the saved address is put
  // back.
  FinishConnection();
  if (ServerRunning) link_.exports().StopXMLServer();
  ServerRunning = false;
  if (!SavedCentralAddress.empty()) config_.IPAdrCent = SavedCentralAddress;
  forget(logonPassword_);
}

void PanorelConnection::EngineStopped() {
  if (WaitingForNewTaskrunner) return;
  // Set first: the waits below deliver further pushes, and a second stop
  // record then does nothing.
  WaitingForNewTaskrunner = true;
  // The indexes and placements are taken first, because CloseAllViews closes the windows and
  // empties the model. The log-on data is kept, so the later sign-on can log the same user on
  // without a dialog.
  ViewsWasActive = openViewIndexes();
  saveOpenViews();
  CloseAllViews();
  ActiveConnection = false;
  LastTimeLifeTime = 0;
  host_.setStatus(kStatusNoConnection);
  AllLoaded = false;
  port_.wait(4000);
  // CloseAllViews left the timer off. Turned on again, its ticks take the recovery branch of
  // UpdateVisuTimerTimer.
  setUpdateTimer(true, kWaitingInterval);
}

// ---- connecting

void PanorelConnection::ConnectToCentral() {
  // With a connection already active only the view list is loaded again.
  if (!ActiveConnection) {
    if (!ServerRunning) {
      link_.exports().StartXMLServer(config_.IPPortOwn);
      ServerRunning = true;
      port_.wait(300);
    }
    if (!SignOnToCentral()) {
      host_.setStatus(kStatusError);
      if (!connections_.empty() && config_.ConListEnabled) enterConnectMode();
      return;
    }
    ActiveConnection = true;
    ConnectMode = false;
    host_.setStatus(kStatusConnected);
    host_.setConnectHint("Verbindung beenden");
  }
  retryUntil([this] { return LoadViewList(); }, kViewListLimit, 250, false);
}

int PanorelConnection::signOff(int slot, int bufferSize) {
  return link_
      .command(CmdVisuSignOff, std::to_string(slot), bufferSize, config_.IPAdrCent, config_.IPPortCent)
      .result;
}

bool PanorelConnection::logonAgain(int slot) {
  if (logonName_.empty()) return false;
  const EngineLink::Answer a =
      link_.command(CmdVisuLogon, LogonRequest(slot, logonName_, logonPassword_, nonce_), kSmallBuffer,
                    config_.IPAdrCent, config_.IPPortCent);
  return a.result == 1 && a.text == "1";
}

bool PanorelConnection::SignOnToCentral() {
  // The handle stays -1 until the engine grants a usable slot, so a failed sign-on leaves no old
  // slot number behind.
  MyViewHandle = -1;
  bool ok = false;
  int slot = -1;
  const std::string request = OwnAddress() + ";" + std::to_string(config_.IPPortOwn);
  const EngineLink::Answer a =
      link_.command(CmdVisuSignOn, request, kSignOnBuffer, config_.IPAdrCent, config_.IPPortCent);
  if (a.result == 1) {
    if (a.text == "-1") {
      port_.error(kTooManyClients);
    } else if (a.text.size() > 1) {
      const SignOnAnswer answer = ParseSignOnAnswer(a.text);
      VisuTabIdxInTR = answer.SlotText;
      PgmName = answer.PgmName;
      PgmDate = answer.PgmDate;
      nonce_ = answer.Nonce;
      if (const auto n = ReadInteger(answer.SlotText)) {
        // Slots 0 to 6 are accepted. An answer with slot 7 reports too many clients and gives the
        // slot straight back.
        if (*n >= 7) {
          port_.error(kTooManyClients);
          signOff(*n, kSmallBuffer);  // the slot is not kept
        } else if (*n >= 0) {
          slot = *n;
          MyViewHandle = slot;
          setUpdateTimer(true, UpdateInterval);
          ok = true;
        }
      }
      // An answer without a user list leaves the users of an earlier sign-on in place.
      if (answer.HasUserList) {
        VisuUsers = answer.Users;
        VisuUserCount = static_cast<int>(VisuUsers.size());
      }
    }
  }

  if (ok && VisuUserCount > 0) {
    // A user logged on before logs on again with the new nonce.
    if (CurUsrIdx >= 0 && !logonAgain(slot)) {
      CurUsrIdx = -1;
      logonName_.clear();
      forget(logonPassword_);
    }
    if (CurUsrIdx < 0) {
      // Update ticks are kept out while the dialog runs; otherwise one could send values or start
      // another sign-on for a user not yet logged on.
      setUpdateTimer(false, UpdateInterval);
      std::string name, password;
      // The callback overwrites name and password at each attempt, so after the dialog they hold
      // the last pair tried. They are kept for logonAgain only when the dialog ends with a user.
      CheckSignon signon(VisuUsers, port_, [&](const std::string& n, const std::string& p) {
        name = n;
        password = p;
        const EngineLink::Answer r = link_.command(CmdVisuLogon, LogonRequest(slot, n, p, nonce_),
                                                   kSmallBuffer, config_.IPAdrCent, config_.IPPortCent);
        return r.result == 1 ? r.text : std::string();
      });
      if (!host_.runLogin(signon)) {
        VisuUserCount = 0;
        CurUsrIdx = -1;
      } else {
        CurUsrIdx = signon.CurIdx;
      }
      if (CurUsrIdx >= 0) {
        logonName_ = name;
        logonPassword_ = password;
      }
      forget(password);
      if (CurUsrIdx < 0) {
        signOff(slot, kSmallBuffer);  // the abandoned slot is freed
        MyViewHandle = -1;
        // A log-on given up while waiting for the engine ends the wait, so
        // the dialog does not come back at every tick.
        WaitingForNewTaskrunner = false;
        DisconnectFromCentral();
        setUpdateTimer(true, UpdateInterval);
        if (!FirstShow && connections_.size() < 2) host_.closeMainWindow();
        return false;
      }
    }
  }
  // The timer is also turned on after a failed sign-on. While waiting for the engine, that next
  // tick is the retry.
  setUpdateTimer(true, UpdateInterval);
  return ok;
}

bool PanorelConnection::LoadViewList() {
  const EngineLink::Answer a =
      link_.command(CmdViewList, "", kViewListBuffer, config_.IPAdrCent, config_.IPPortCent);
  const std::string& text = a.text;
  int pos = 0;
  if (!text.empty() && text[0] == '(') {
    const std::size_t close = text.find(')');
    // A broken number in the leading brackets counts as a failed load, which retryUntil repeats.
    // For "(12)[" the closing bracket is at 3, so the blocks are read from 4.
    if (close == std::string::npos || !ReadInteger(text.substr(1, close - 1))) return false;
    pos = static_cast<int>(close) + 1;
  } else {
    port_.warning(kEngineUpdateNeeded);
  }
  model_.ClearViews();
  const TUsers* user = CurrentUser();
  for (;;) {
    const std::string block = FindBracketBlock(text, '[', ']', pos);
    if (pos < 0) break;
    const std::string name = GetSemiField(1, block);
    const ViewRight right = RightOf(user, name);
    // Hidden views never enter the model, so view indexes count only what this user may see and
    // need not match the engine's order.
    if (right == ViewRight::Hidden) continue;
    auto view = std::make_unique<TViewInfo>();
    view->Name = name;
    view->Top = StrToIntDefault(GetSemiField(2, block), 30);
    view->Left = StrToIntDefault(GetSemiField(3, block), 30);
    view->Width = StrToIntDefault(GetSemiField(4, block), 610);
    view->Height = StrToIntDefault(GetSemiField(5, block), 450);
    const std::string picture = GetSemiField(6, block);
    if (!picture.empty()) {
      view->BitmapNam = picture;
      // A picture name without a path separator is marked as lying in the standard folder.
      view->StdDir = picture.find_first_of("/\\") == std::string::npos;
    }
    view->BKColor = StrToIntDefault(GetSemiField(7, block), 0xFFFFFF);
    view->InputOK = right == ViewRight::Input;
    model_.AddView(name, std::move(view));
  }
  // The view of all objects is also added when the list would otherwise be empty, provided the
  // user may see it.
  if (MaySeeAllViews(user) && (config_.ShowAllObjects || model_.ViewCount() == 0)) {
    auto all = std::make_unique<TViewInfo>();
    all->Name = kAllViewsName;
    all->Mode = 8;
    all->Top = all->Left = 30;
    all->Width = 610;
    all->Height = 450;
    model_.AddView(kAllViewsText, std::move(all));
  }
  LoadViewsFile(ViewsFilePath(false), model_);
  showViews();
  return true;
}

void PanorelConnection::showViews() {
  std::vector<std::string> texts;
  for (int i = 0; i < model_.ViewCount(); ++i) texts.push_back(model_.ViewText(i));
  host_.showList(texts);
}

bool PanorelConnection::LoadView(int viewBoxIndex) {
  // Index -99 loads all objects without belonging to a view. A second such call returns false
  // until AllLoaded is reset, while a Mode 8 view then skips the request and is just marked as
  // loaded.
  if (viewBoxIndex == -99 && AllLoaded) return false;
  std::string answer;
  int itemMode = kItemsOfView;
  TViewInfo* view = viewBoxIndex >= 0 ? model_.ViewAt(viewBoxIndex) : nullptr;
  const bool allView = viewBoxIndex == -99 || (view != nullptr && view->Mode == 8);
  if (allView) {
    if (!AllLoaded) {
      EngineLink::Answer a =
          link_.command(CmdAllObjects, "", kObjectsBuffer, config_.IPAdrCent, config_.IPPortCent);
      if (a.text.empty() || a.text.rfind("*E", 0) == 0) return false;
      AllLoaded = true;
      answer = std::move(a.text);
      itemMode = kItemsOfAllViews;
    }
  } else {
    if (view == nullptr) return false;
    answer = link_
                 .command(CmdViewObjects, model_.ViewText(viewBoxIndex), kObjectsBuffer, config_.IPAdrCent,
                          config_.IPPortCent)
                 .text;
  }
  // An empty answer for an ordinary view is no failure: the view counts as loaded without new
  // objects.
  if (!answer.empty() && !ParseViewContents(model_, answer, viewBoxIndex, itemMode)) return false;
  if (view != nullptr) view->Loaded = true;
  return true;
}

void PanorelConnection::OpenView(int index) {
  if (index < 0 || index >= model_.ViewCount()) return;
  // The update timer is off while the view loads and its window opens, and is turned on again at
  // the end.
  setUpdateTimer(false, UpdateInterval);
  TViewInfo& view = model_.View(index);
  if (!view.Loaded) LoadView(index);
  if (host_.viewWindowOpen(index)) {
    host_.hideViewWindow(index);
    host_.raiseViewWindow(index, false);
  } else {
    host_.openViewWindow(index, view.Mode == 8 || view.InputOK, config_.OpenFullScreen);
  }
  // Only loaded views are hidden.
  if (config_.OnlyOneWin)
    for (int i = 0; i < model_.ViewCount(); ++i)
      if (i != index && model_.View(i).Loaded) host_.hideViewWindow(i);
  setUpdateTimer(true, UpdateInterval);
}

void PanorelConnection::OpenViewByName(const std::string& name) {
  // In connect mode the list box shows connections, so no view is opened.
  if (ConnectMode) return;
  for (int i = 0; i < model_.ViewCount(); ++i)
    if (model_.ViewText(i) == name) {
      OpenView(i);
      return;
    }
}

void PanorelConnection::ExecPgmVisuInstruction(std::string s) {
  if (s.size() <= 1) return;
  if (s[0] == ':') s.erase(0, 1);
  s = trimmed(s.substr(0, 512));
  // There is no stop at the first match: every view whose trimmed text fits is opened or raised.
  // ": Flur " finds the view "Flur".
  for (int i = 0; i < model_.ViewCount(); ++i) {
    if (trimmed(model_.ViewText(i)) != s) continue;
    TViewInfo& view = model_.View(i);
    if (host_.viewWindowOpen(i)) {
      host_.hideViewWindow(i);
      host_.raiseViewWindow(i, config_.OpenFullScreen);
    } else {
      if (!view.Loaded) LoadView(i);
      host_.openViewWindow(i, view.Mode == 8 || view.InputOK, config_.OpenFullScreen);
    }
  }
}

// ---- ending

void PanorelConnection::DisconnectFromCentral() {
  if (!ActiveConnection) return;
  // Cleared before FinishConnection, which would otherwise sign the same slot off a second time.
  ActiveConnection = false;
  host_.setStatus(kStatusNoConnection);
  if (signOff(MyViewHandle, kSmallBuffer) == -2) port_.error(kSignOffFailed);
  VisuUserCount = 0;
  logonName_.clear();
  forget(logonPassword_);
  FinishConnection();
  host_.setCurrentConnection("...");
  host_.setConnectHint("Verbinden");
}

void PanorelConnection::saveOpenViews() {
  std::vector<ViewPlacement> open;
  for (int i = 0; i < model_.ViewCount(); ++i) {
    if (!host_.viewWindowOpen(i)) continue;
    if (auto placement = host_.viewWindowPlacement(i)) {
      placement->Name = model_.View(i).Name;
      open.push_back(*placement);
    }
  }
  if (!SaveViewsFile(ViewsFilePath(true), open))
    platform::errorLine("Panorel: " + ViewsFilePath(true) + " not written");
}

void PanorelConnection::FinishConnection() {
  // Saving comes before CloseAllViews, because afterwards there are no windows or views left to
  // read placements from.
  saveOpenViews();
  const std::string folder = ClientFileFolder(config_.DirBMP);
  if (!connections_.empty() && config_.ConListEnabled &&
      !SaveConnectionsFile(folder + kConnectionsFile, connections_))
    platform::errorLine("Panorel: " + folder + kConnectionsFile + " not written");
  CloseAllViews();
  AllLoaded = false;
  if (ActiveConnection) {
    if (signOff(MyViewHandle, kSmallBuffer) == -2) port_.error(kSignOffFailed);
    ActiveConnection = false;
  }
}

// No sign-off is sent here. CurUsrIdx may still be set, but with an empty logonName_ logonAgain
// fails and the next sign-on shows the login dialog.
void PanorelConnection::connectionLost() {
  ActiveConnection = false;
  LastTimeLifeTime = 0;
  host_.setStatus(kStatusError);
  // Not connected any more: the password goes; a later connect asks again.
  logonName_.clear();
  forget(logonPassword_);
  CloseAllViews();
}

void PanorelConnection::CloseAllViews() {
  // The timer stops first because the wait lets events run, and a tick must not walk the objects
  // while they are cleared. It stays off afterwards; a caller that needs ticks turns it on again.
  setUpdateTimer(false, UpdateInterval);
  port_.wait(100);
  host_.closeViewWindows();
  host_.showList({});
  model_.ClearViews();
  model_.ClearObjects();
}

std::vector<int> PanorelConnection::openViewIndexes() {
  std::vector<int> open;
  for (int i = 0; i < model_.ViewCount(); ++i)
    if (host_.viewWindowOpen(i)) open.push_back(i);
  return open;
}

void PanorelConnection::reopenViews() {
  for (int index : ViewsWasActive) {
    // openViewIndexes collects in ascending order, so after the first index beyond the new list
    // none of the rest can fit.
    if (index >= model_.ViewCount()) break;
    OpenView(index);
  }
}

// ---- timers

std::string PanorelConnection::VisuValueText(const TPSObj& obj) const {
  auto slot = [&](std::size_t n) -> std::string {
    // A missing value becomes "0", so the number of fields in the text stays fixed for a device
    // code.
    if (n >= obj.ValDataList.size()) return "0";
    const TValData& d = obj.ValDataList[n];
    switch (d.OrgType) {
      case TValueType::TypeString:
        return d.Value.asString;
      case TValueType::TypeDouble:
        return FormatFixed(d.Value.asDouble(), obj.Format, model_.Format);
      case TValueType::TypeBool:
        return d.Value.asBool() ? "1" : "0";
      default:
        return std::to_string(d.Value.asInt());
    }
  };
  auto join = [&](std::string first, std::initializer_list<std::size_t> slots) {
    for (std::size_t n : slots) first += "%" + slot(n);
    return first;
  };
  // The device code decides which values are sent and in what order, joined by "%". Code 1260 with
  // the integers 1, 50 and 3 gives "1%50%3"; code 1410 starts with value 1 instead of value 0.
  switch (obj.DevCode) {
    case 1301:
      return join(ObjValueToText(obj, model_.Format), {1});
    case 10020:
      return join(ObjValueToText(obj, model_.Format), {3, 4});
    case 1400:
    case 1405:
      return join(slot(0), {1, 2, 3, 4, 5});
    case 1410:
      return join(slot(1), {2});
    case 1250:
      return join(slot(0), {1});
    case 1260:
      return join(slot(0), {1, 2});
    default:
      return ObjValueToText(obj, model_.Format);
  }
}

void PanorelConnection::UpdateVisuTimerTimer() {
  const Busy busy(busy_);
  if (!busy.first() || !UpdateEnabled) return;
  // The start views open at the first tick that finds the view list; a
  // tick during the sign-on's own waits comes before it.
  if (FirstRun && model_.ViewCount() > 0) {
    FirstRun = false;
    if (config_.ShowAll) {
      std::vector<std::string> texts;
      for (int i = 0; i < model_.ViewCount(); ++i) texts.push_back(model_.ViewText(i));
      for (const std::string& t : texts) OpenViewByName(t);
    }
    // The start view comes last, so with OnlyOneWin it hides the loaded views opened before it.
    if (!config_.StartView.empty()) OpenViewByName(config_.StartView);
  }
  if (!WaitingForNewTaskrunner) {
    for (int i = 0; i < model_.ObjectCount(); ++i) {
      TPSObj& obj = model_.Object(i);
      // Refresh alone only redraws the object; NewValue also sends it to the engine. NewValue is
      // cleared when the engine accepts or refuses the value, so otherwise it is sent again.
      if (!obj.NewValue && !obj.Refresh) continue;
      host_.showObject(obj);
      obj.Refresh = false;
      if (!obj.NewValue) continue;
      const int r = link_.setObjValue(MyViewHandle + 11, obj.ObjIdxMain, VisuValueText(obj),
                                      config_.IPAdrCent, config_.IPPortCent);
      if (r > 0) {
        obj.NewValue = false;
      } else if (r == -1) {
        // The engine's queue is busy: sent again at the next tick.
      } else if (r == -3) {
        obj.NewValue = false;
        platform::errorLine("Panorel: value of " + obj.ObjNam + " refused by the engine");
      } else if (r == 0 || r == -9) {
        // The slot is not ours any more: sign on again; the value stays
        // changed and goes at the next tick.
        setUpdateTimer(false, UpdateInterval);
        port_.warning(kSlotNotActive);
        if (!SignOnToCentral()) {
          connectionLost();
          // The loop must end here, because connectionLost has cleared the model that obj refers
          // to.
          return;
        }
        ActiveConnection = true;
        host_.setStatus(kStatusConnected);
      } else {
        setUpdateTimer(false, UpdateInterval);
        port_.warning(kConnectionError);
        connectionLost();
        return;
      }
    }
    return;
  }

  // Each waiting tick makes one sign-on attempt. WaitingForNewTaskrunner is cleared only on
  // success, so a failure leaves the next tick to try again.
  if (!SignOnToCentral()) return;
  WaitingForNewTaskrunner = false;
  host_.setStatus(kStatusWaitRequest);
  setUpdateTimer(true, kResumedInterval);
  ActiveConnection = true;
  if (!retryUntil([this] { return LoadViewList(); }, kViewListLimit, 2000, true)) {
    host_.setStatus(kStatusTimedOut);
    return;
  }
  port_.wait(3000);
  // All objects are loaded before any window is reopened. Ticks that arrive during these waits
  // return at the Busy guard.
  if (!retryUntil([this] { return LoadView(-99); }, kAllObjectsLimit, 1000, true)) {
    host_.setStatus(kStatusTimedOut);
    return;
  }
  host_.setStatus(kStatusConnected);
  reopenViews();
}

void PanorelConnection::TestAliveTimerTimer() {
  const Busy busy(busy_);
  if (!busy.first() || !ActiveConnection) return;
  const std::int64_t now = clock_();
  // An open dialog waits at most one tick on a dead engine.
  const bool due = now - LastConnectionCheck > kSlotCheckEvery || host_.dialogRunning();
  if (due && config_.CheckAliveConnection) {
    const int r = link_
                      .command(CmdSlotCheck, VisuTabIdxInTR + ";" + OwnAddress(), 32, config_.IPAdrCent,
                               config_.IPPortCent)
                      .result;
    if (r != 1) {
      // The open views are noted before they are closed, so that the recovery in
      // UpdateVisuTimerTimer can reopen them.
      ViewsWasActive = openViewIndexes();
      CloseAllViews();
      ActiveConnection = false;
      LastTimeLifeTime = 0;
      // No answer at all: the engine is gone, not only the slot.
      host_.setStatus(r < 0 ? kStatusConnectionLost : kStatusNoConnection);
      host_.beep();
      WaitingForNewTaskrunner = true;
      AllLoaded = false;
      port_.wait(4000);
      setUpdateTimer(true, kWaitingInterval);
    }
    // The clock is read again because the branch above may have waited for seconds.
    LastConnectionCheck = clock_();
  }
  // LastTimeLifeTime is the end of the previous alive tick, so a large gap means that the ticks
  // themselves stood still. A gap of 130000 ms exceeds the limit of 120000 and leads to a fresh
  // sign-on; 0 switches the rule off, as after a failed slot check.
  if (LastTimeLifeTime != 0 && clock_() - LastTimeLifeTime > kPauseLimit) {
    ViewsWasActive = openViewIndexes();
    CloseAllViews();
    // The old slot is given back before a new one is requested, since SignOnToCentral overwrites
    // MyViewHandle.
    signOff(MyViewHandle, 32);
    host_.setStatus(kStatusConnecting);
    host_.repaint();
    AllLoaded = false;
    port_.wait(500);
    if (!retryUntil([this] { return SignOnToCentral(); }, kSignOnRetryLimit, 1000, false)) {
      host_.setStatus(kStatusError);
    } else if (LoadViewList()) {
      host_.setStatus(kStatusConnected);
      reopenViews();
    } else {
      host_.setStatus(kStatusTimedOut);
    }
    setUpdateTimer(true, UpdateInterval);
  }
  // Stamped after all waits of this tick, so its own recovery time does not count as a pause.
  LastTimeLifeTime = ActiveConnection ? clock_() : 0;
}

}  // namespace visu
