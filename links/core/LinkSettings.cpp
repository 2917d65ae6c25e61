/*
 * Finds, parses and answers lookups in one program's key=value settings file. forProgram() builds
 * the path, reads the whole file and hands its text to fromText(), which fills the map under
 * upper-cased keys. The lookups upper-case their key in the same way, so both sides must keep
 * using upper(). integer() and list() parse the stored text anew on each call.
 */
#include "links/core/LinkSettings.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace links {

namespace {

std::string trim(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::string LinkSettings::pathFor(const std::string& name) {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // An empty XDG_CONFIG_HOME counts as unset.
  if (xdg && *xdg) {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home ? home : ".") + "/.config";
  }
  return base + "/Velmorandi/" + name + ".ini";
}

LinkSettings LinkSettings::fromText(const std::string& text) {
  LinkSettings s;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first '=' splits, so "a = b=c" stores "b=c" under "A"; a repeated key keeps its
    // last value.
    s.values_[upper(trim(line.substr(0, eq)))] = trim(line.substr(eq + 1));
  }
  return s;
}

LinkSettings LinkSettings::forProgram(const std::string& name) {
  const std::string path = pathFor(name);
  std::ifstream in(path, std::ios::binary);
  LinkSettings s;
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    s = fromText(text.str());
    struct stat st {};
    // Any permission bit for group or others counts: 0640 & 077 is 040, so the flag is set; 0600
    // gives 0.
    if (stat(path.c_str(), &st) == 0) s.openToOthers_ = (st.st_mode & 077) != 0;
  }
  // Set after fromText(), whose result replaces the whole object; the path is kept even when no
  // file was read.
  s.path_ = path;
  return s;
}

std::string LinkSettings::text(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(upper(key));
  return it == values_.end() ? fallback : it->second;
}

int LinkSettings::integer(const std::string& key, int fallback) const {
  const std::string v = text(key);
  if (v.empty()) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v.c_str(), &end, 10);
  // Trailing text as in "12a" and numbers beyond 2147483647 either way give the fallback.
  if (*end != 0 || n < -2147483647L || n > 2147483647L) return fallback;
  return static_cast<int>(n);
}

std::vector<std::string> LinkSettings::list(const std::string& key) const {
  std::vector<std::string> out;
  std::istringstream in(text(key));
  std::string item;
  while (std::getline(in, item, ',')) {
    item = trim(item);
    if (!item.empty()) out.push_back(item);
  }
  return out;
}

bool LinkSettings::has(const std::string& key) const {
  return values_.count(upper(key)) != 0;
}

}  // namespace links
