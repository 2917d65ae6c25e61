/*
 * Turns the acts of the window into changes of the configuration held in memory and keeps in
 * panel_ what the edit panel should show next. start loads the file and selects the first entry;
 * beginEdit or newInterface opens an edit, which blocks select and remove until save or cancel
 * closes it. A selected_ of -1 during an edit marks the panel as a new interface, so save adds
 * rather than replaces. The file on disk changes only in saveAndEnd.
 */
#include "radioconf/core/RadioConfPresenter.h"

#include "radioconf/core/ConfigWriter.h"

namespace radioconf {

namespace {

const char* unstorableText(UnstorableField field) {
  switch (field) {
    case UnstorableField::Description:
      return "Die Beschreibung darf keinen Zeilenumbruch enthalten";
    case UnstorableField::SerialNo:
      return "Die Seriennummer darf keinen Zeilenumbruch und kein \"=\" enthalten";
    case UnstorableField::IPAddress:
      return "Die IP-Adresse darf keinen Zeilenumbruch und kein \"=\" enthalten";
    case UnstorableField::AESKey:
      return "Der AES-Key darf keinen Zeilenumbruch und kein \"=\" enthalten";
    case UnstorableField::None:
      break;
  }
  return "";
}

// Bytes up to the space character count as blank; the unsigned cast keeps Windows-1252 letters
// such as 0xFC from turning negative where char is signed and being cut.
std::string trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

InterfaceObj emptied(InterfaceObj item) {
  item.Descr.clear();
  item.SerialNo.clear();
  item.IPAddress.clear();
  item.AESKey.clear();
  return item;
}

}  // namespace

RadioConfPresenter::RadioConfPresenter(platform::UserPort& port, InterfaceList::Less less) : port_(port) {
  config_.interfaces = InterfaceList(std::move(less));
}

void RadioConfPresenter::start(const std::string& programDataPath) {
  programDataPath_ = programDataPath;
  paths_ = ServicePaths::under(programDataPath);
  switch (loadServiceConfig(paths_, config_)) {
    case LoadStatus::Missing:
      port_.error(kNotFoundText);
      break;
    case LoadStatus::Unreadable:
      // Remembered for saveAndEnd; after Missing it stays false, so a save may create the file.
      readRefused_ = true;
      port_.error(kNotReadableText);
      break;
    case LoadStatus::Loaded:
      break;
  }
  if (!config_.interfaces.empty()) select(0);
  editing_ = false;
}

std::string RadioConfPresenter::logFolderText() const {
  return config_.logFilenameRead ? programDataPath_ + "BidCoS-Service/log" : std::string();
}

std::optional<InterfaceObj> RadioConfPresenter::takePanel() {
  std::optional<InterfaceObj> out;
  // Swapping leaves panel_ empty, so a second call returns nothing; a plain move would leave it
  // holding a moved-from value.
  out.swap(panel_);
  return out;
}

void RadioConfPresenter::select(int row) {
  if (editing_ || row < 0 || row >= config_.interfaces.size()) return;
  selected_ = row;
  show(config_.interfaces.at(row));
}

void RadioConfPresenter::beginEdit() {
  editing_ = true;
}

void RadioConfPresenter::newInterface(const InterfaceObj& panelNow) {
  selected_ = -1;
  show(emptied(panelNow));
  editing_ = true;
}

bool RadioConfPresenter::save(const InterfaceObj& panel) {
  // Checked before the list is touched, so a refused value leaves both the list and the open edit
  // unchanged.
  if (const UnstorableField bad = findUnstorableField(panel); bad != UnstorableField::None) {
    port_.error(unstorableText(bad));
    return false;
  }
  if (selected_ < 0) {
    config_.interfaces.add(panel);
    selected_ = config_.interfaces.indexOf(panel.Descr);
  } else {
    selected_ = config_.interfaces.replace(selected_, panel);
  }
  show(config_.interfaces.at(selected_));
  editing_ = false;
  return true;
}

void RadioConfPresenter::cancel(const InterfaceObj& panelNow) {
  editing_ = false;
  if (selected_ < 0 && !config_.interfaces.empty()) selected_ = 0;
  if (selected_ >= 0)
    show(config_.interfaces.at(selected_));
  else
    show(emptied(panelNow));
}

void RadioConfPresenter::remove() {
  if (editing_ || selected_ < 0) return;
  config_.interfaces.remove(selected_);
  // The old index could now lie past the end; -1 stays when no entry remains.
  selected_ = -1;
  if (!config_.interfaces.empty()) select(0);
}

bool RadioConfPresenter::saveAndEnd() {
  // A file that is there but could not be read is never replaced by one
  // made from defaults.
  if (readRefused_) {
    port_.error(kCannotOverwriteText);
    return false;
  }
  // A port of blanks becomes the standard one before the comparison, so it causes no warning;
  // another port is reported but still written.
  config_.ListenPort = trimmed(config_.ListenPort);
  if (config_.ListenPort.empty()) config_.ListenPort = kStandardListenPort;
  if (config_.ListenPort != kStandardListenPort) port_.warning(kNotStandardPortText);
  if (!saveServiceConfig(paths_, config_)) {
    port_.error(kCannotOverwriteText);
    return false;
  }
  return true;
}

bool RadioConfPresenter::mayEndWithoutSaving() {
  return !editing_ || port_.askYesNo(kDiscardEditText);
}

}  // namespace radioconf
