/*
 * Holds three maps keyed by the folded name: values_ is what reads see, while written_ and
 * removed_ collect the changes since the last load or save. A write or removal changes values_ and
 * notes itself in one of the other two, so a name is not in both. save() reads the file afresh
 * under a lock, replays just those changes on it and adopts the merged result, so values from
 * other programs show up here after a save or a reload().
 */
#include "platform/SettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/XdgFolders.h"

namespace platform {

namespace {

// Compared with a folded path whose backslashes are already '/', so it has to stay in lower case
// with forward slashes.
constexpr std::string_view kRootPrefix = "software/velmorandi/";

std::string fold(std::string_view name) {
  return cp1252ToLower(name);
}

// These names would not survive parse(): '=' would end the name early, a line break would split
// the line, and a leading ';' would make it a comment.
bool storableName(std::string_view name) {
  if (name.empty() || name.front() == ';') return false;
  return name.find_first_of("=\r\n") == std::string_view::npos;
}

// The backslash is doubled so that C:\new, stored as C:\\new, does not come back with a line break
// in place of \n.
std::string escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

std::string unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char next = text[++i];
    if (next == 'n')
      out.push_back('\n');
    else if (next == 'r')
      out.push_back('\r');
    else if (next == '\\')
      out.push_back('\\');
    else {
      // An unknown escape keeps both characters, so a hand-written D:\data reads as it stands.
      out.push_back('\\');
      out.push_back(next);
    }
  }
  return out;
}

// Key path as folder components, "" when it is refused.
std::string normalisePath(std::string_view keyPath) {
  std::string path(keyPath);
  for (char& c : path)
    if (c == '\\') c = '/';
  if (fold(path).rfind(kRootPrefix, 0) == 0) path.erase(0, kRootPrefix.size());
  if (path.empty()) return {};
  std::size_t start = 0;
  // The <= lets a trailing slash show itself: for "central/" start reaches 8, the size, and the
  // last part is empty and refused. Refusing ".." keeps the key path from climbing out of the
  // settings folder.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return {};
    start = end + 1;
  }
  return path;
}

}  // namespace

std::string settingsRoot() {
  return xdgFolder("XDG_CONFIG_HOME", ".config") + "Velmorandi/";
}

// The result of reload() is not passed on: an unreadable file leaves the store valid but empty. A
// caller who must know calls reload() with an error string.
SettingsStore::SettingsStore(std::string_view keyPath, Access access) : access_(access) {
  keyPath_ = normalisePath(keyPath);
  valid_ = !keyPath_.empty();
  if (!valid_) return;
  path_ = settingsRoot() + keyPath_ + ".ini";
  reload();
}

// Lines without a name or '=' are skipped, so the result is true for any bytes. Of two lines with
// the same folded name the later wins. Comments and section lines are not kept, and the next save
// writes the file without them.
bool SettingsStore::parse(std::string_view bytes, Values& out) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    // Drops the CR of a CRLF line end. A CR that belongs to a value is stored as \r in two
    // characters and is not touched.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';' || line.front() == '[') continue;
    // Only the first '=' splits: "a=b=c" is the name a with the value "b=c".
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) continue;
    const std::string_view name = line.substr(0, eq);
    out[fold(name)] = Entry{std::string(name), unescape(line.substr(eq + 1))};
  }
  return true;
}

std::string SettingsStore::serialise(const Values& values) const {
  std::string out = "; " + keyPath_ + "\n";
  for (const auto& [folded, e] : values) out += e.name + "=" + escape(e.value) + "\n";
  return out;
}

bool SettingsStore::readFile(Values& out, std::string* error) const {
  out.clear();
  std::string bytes;
  switch (readWholeFile(path_, bytes, error)) {
    // No file is an empty key and a success, which lets the first save() create it.
    case ReadStatus::Missing:
      return true;
    case ReadStatus::Failed:
      return false;
    case ReadStatus::Read:
      break;
  }
  return parse(bytes, out);
}

// Unsaved changes are dropped before the read, and readFile() empties values_ first, so a failed
// reload leaves no values.
bool SettingsStore::reload(std::string* error) {
  written_.clear();
  removed_.clear();
  if (!valid_) {
    values_.clear();
    return false;
  }
  return readFile(values_, error);
}

bool SettingsStore::contains(std::string_view name) const {
  return values_.count(fold(name)) != 0;
}

std::vector<std::string> SettingsStore::valueNames() const {
  std::vector<std::string> names;
  for (const auto& [folded, e] : values_) names.push_back(e.name);
  return names;
}

std::string SettingsStore::readString(std::string_view name, std::string_view def) const {
  const auto it = values_.find(fold(name));
  return it == values_.end() ? std::string(def) : it->second.value;
}

std::int64_t SettingsStore::readInteger(std::string_view name, std::int64_t def) const {
  const auto it = values_.find(fold(name));
  if (it == values_.end()) return def;
  const std::string& v = it->second.value;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // from_chars stops at the first character that does not fit, so the end is checked: "12" is a
  // number, while "12ab", " 12", "+12" and numbers out of range give the default.
  return ec == std::errc() && end == v.data() + v.size() && !v.empty() ? n : def;
}

bool SettingsStore::readBool(std::string_view name, bool def) const {
  const auto it = values_.find(fold(name));
  if (it == values_.end()) return def;
  const std::string v = fold(it->second.value);
  if (v == "true") return true;
  if (v == "false") return false;
  std::int64_t n = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || v.empty()) return def;
  // "2" is true and "0" is false; "yes" has already left with the default.
  return n != 0;
}

bool SettingsStore::writeString(std::string_view name, std::string_view value) {
  if (!valid_ || !storableName(name)) return false;
  const std::string key = fold(name);
  auto it = values_.find(key);
  // The first spelling stays: writing "PORT" over a stored "Port" changes the value and keeps
  // "Port".
  const std::string spelling = it == values_.end() ? std::string(name) : it->second.name;
  values_[key] = Entry{spelling, std::string(value)};
  written_[key] = values_[key];
  // A write after a removal cancels it.
  removed_.erase(key);
  return true;
}

bool SettingsStore::writeInteger(std::string_view name, std::int64_t value) {
  return writeString(name, std::to_string(value));
}

bool SettingsStore::writeBool(std::string_view name, bool value) {
  return writeString(name, value ? "1" : "0");
}

bool SettingsStore::remove(std::string_view name) {
  const std::string key = fold(name);
  // The pending write goes too, or save() would bring the value back.
  written_.erase(key);
  // A name not held here is not noted as removed, so one that another program has added since the
  // load survives the save.
  if (values_.erase(key) == 0) return false;
  removed_[key] = true;
  return true;
}

bool SettingsStore::save(std::string* error) {
  if (!valid_) {
    if (error) *error = "invalid settings key";
    return false;
  }
  const std::string folder = path_.substr(0, path_.rfind('/'));
  if (!makeFolders(folder, 0700)) {
    if (error) *error = "cannot create " + folder + ": " + std::strerror(errno);
    return false;
  }
  // The lock file serialises the read-merge-write of programs sharing a key.
  const std::string lockPath = path_ + ".lock";
  // The lock sits on a file of its own because the settings file is itself replaced during the
  // save. Closing the descriptor releases it.
  const int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock < 0) {
    if (error) *error = "cannot open " + lockPath + ": " + std::strerror(errno);
    return false;
  }
  while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
  }
  // Merging starts from the file, not from values_: with a=1, b=2 loaded, a set to 5 here and b to
  // 3 by another program, the result is a=5, b=3.
  Values current;
  bool ok = readFile(current, error);
  if (ok) {
    for (const auto& [key, gone] : removed_) current.erase(key);
    for (const auto& [key, e] : written_) {
      auto it = current.find(key);
      current[key] = Entry{it == current.end() ? e.name : it->second.name, e.value};
    }
    // A file once made private stays private.
    struct stat st {};
    // The mask 077 picks the bits of group and others: 0600 leaves 0 and is private, 0644 leaves
    // 044 and is not.
    const bool wasPrivate = ::stat(path_.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
    const unsigned mode = access_ == Access::Secret || wasPrivate ? 0600 : 0644;
    ok = replaceFileAtomically(path_, serialise(current), mode, error);
  }
  ::close(lock);
  // After a failure the noted changes are still there, so save() can be called again.
  if (!ok) return false;
  values_ = std::move(current);
  written_.clear();
  removed_.clear();
  return true;
}

}  // namespace platform
