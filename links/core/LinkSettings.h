#pragma once
// Settings of an interface program: "key=value" lines of the file
// <name>.ini in $XDG_CONFIG_HOME/Velmorandi/ (~/.config without it). Keys
// match without regard to case; "#" and ";" start comment lines; a missing
// file or key gives the default.
#include <map>
#include <string>
#include <vector>

namespace links {

class LinkSettings {
 public:
  LinkSettings() = default;
  // Reads the file of the program name; a file that cannot be read leaves
  // every value at its default.
  static LinkSettings forProgram(const std::string& name);
  static std::string pathFor(const std::string& name);
  static LinkSettings fromText(const std::string& text);

  std::string text(const std::string& key, const std::string& fallback = {}) const;
  // A value that is not a whole number gives the default.
  int integer(const std::string& key, int fallback) const;
  // Comma-separated list, blanks trimmed, empty entries left out.
  std::vector<std::string> list(const std::string& key) const;
  bool has(const std::string& key) const;

  const std::string& path() const { return path_; }
  // Set when the file is readable by group or others.
  bool openToOthers() const { return openToOthers_; }

 private:
  std::map<std::string, std::string> values_;  // keys upper-cased
  std::string path_;
  bool openToOthers_ = false;
};

}  // namespace links
