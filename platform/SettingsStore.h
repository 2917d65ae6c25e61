#pragma once
// Per-user settings, kept like registry keys: one INI file per key path
// under $XDG_CONFIG_HOME/Velmorandi/ (~/.config/Velmorandi/ when unset).
// "central\CONNECTION" lives in central/CONNECTION.ini. Value names match
// without regard to case; every read names its own default.
//
// Writes stay in memory until save(), which takes the file's current
// contents under a lock, applies the values written or removed through this
// store and rewrites the file atomically, so two programs sharing a key
// lose none of each other's values.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder of all settings files, with a trailing '/'.
std::string settingsRoot();

class SettingsStore {
 public:
  enum class Access {
    Normal,  // file mode 0644
    Secret,  // file mode 0600: the key holds passwords or keys
  };

  // keyPath: components separated by '\' or '/'; a leading
  // "Software\Velmorandi\" is dropped. A path with an empty, "." or ".."
  // component is refused: valid() is false, reads give their defaults and
  // save() fails.
  explicit SettingsStore(std::string_view keyPath, Access access = Access::Normal);

  bool valid() const { return valid_; }
  const std::string& filePath() const { return path_; }

  // Reads the file again, dropping unsaved writes. A missing file is an
  // empty key. false when the file exists but cannot be read.
  bool reload(std::string* error = nullptr);

  bool contains(std::string_view name) const;
  std::vector<std::string> valueNames() const;

  std::string readString(std::string_view name, std::string_view def) const;
  // Decimal integer; the default when missing or not a whole number.
  std::int64_t readInteger(std::string_view name, std::int64_t def) const;
  // "1"/"0" as written, also "true"/"false" in any case, or a non-zero
  // integer; the default otherwise.
  bool readBool(std::string_view name, bool def) const;

  // false when the name cannot be stored: empty, with '=', a line break,
  // or beginning with ';'. Values may hold any bytes.
  bool writeString(std::string_view name, std::string_view value);
  bool writeInteger(std::string_view name, std::int64_t value);
  bool writeBool(std::string_view name, bool value);
  // true when the name was present.
  bool remove(std::string_view name);

  bool save(std::string* error = nullptr);

 private:
  struct Entry {
    std::string name;  // as first written
    std::string value;
  };
  using Values = std::map<std::string, Entry>;  // by folded name

  static bool parse(std::string_view bytes, Values& out);
  std::string serialise(const Values& values) const;
  bool readFile(Values& out, std::string* error) const;

  bool valid_ = false;
  Access access_;
  std::string keyPath_;
  std::string path_;
  Values values_;
  Values written_;                       // values to apply on save
  std::map<std::string, bool> removed_;  // folded names removed since load
};

}  // namespace platform
