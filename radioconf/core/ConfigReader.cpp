/*
 * Turns the text of the configuration file into a ServiceConfig, line by line. Global keys are
 * tried first, then the section opener, then the keys of the section being read. The current
 * interface is collected in an optional and moved to the list when the next section starts or the
 * text ends. When a key is repeated, its last value wins.
 */
#include "radioconf/core/ConfigReader.h"

#include <charconv>
#include <optional>

#include "format/TextLines.h"

namespace radioconf {

namespace {

bool startsWith(std::string_view line, std::string_view key) {
  // substr shortens itself to the line's length, so a line shorter than the key compares unequal
  // instead of failing.
  return line.substr(0, key.size()) == key;
}

// The cast to unsigned keeps bytes from 0x80 up, such as CP1252 umlauts, from counting as negative
// and being trimmed.
std::string_view trim(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

// Levels count from 1 in the file and from 0 here: "3" gives 2. Empty text, trailing characters as
// in "3x" and values outside 1 to kLogLevelCount give -1.
int levelIndexOf(const std::string& value) {
  int level = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), level);
  if (ec != std::errc() || end != value.data() + value.size() || value.empty()) return -1;
  return level >= 1 && level <= kLogLevelCount ? level - 1 : -1;
}

void finish(std::optional<InterfaceObj>& open, InterfaceList& list) {
  if (!open) return;
  // A blank description is replaced by one from the list's length: with two interfaces stored, the
  // third becomes "Interface 3".
  if (trim(open->Descr).empty()) open->Descr = "Interface " + std::to_string(list.size() + 1);
  list.add(std::move(*open));
  // Moving from the optional leaves it engaged, so it has to be emptied explicitly.
  open.reset();
}

}  // namespace

std::string GetConfValue(std::string_view line) {
  // Cutting at the first "=" keeps later ones: "Description = a=b" gives "a=b".
  const std::size_t eq = line.find('=');
  return std::string(trim(eq == std::string_view::npos ? line : line.substr(eq + 1)));
}

void readServiceConfig(std::string_view bytes, ServiceConfig& config) {
  struct Global {
    std::string_view key;
    std::string ServiceConfig::*field;
  };
  static const Global globals[] = {
      {"Listen Port", &ServiceConfig::ListenPort},
      {"Log Level", &ServiceConfig::LogLevel},
      {"Persist Keys", &ServiceConfig::PersistKeys},
      {"Device Description Dir", &ServiceConfig::DeviceDescriptionDir},
      {"Device Files Dir", &ServiceConfig::DeviceFilesDir},
      {"Key File", &ServiceConfig::KeyFile},
      {"Address File", &ServiceConfig::AddressFile},
      {"Log Destination", &ServiceConfig::LogDestination},
      {"Log Filename", &ServiceConfig::LogFilename},
  };

  std::optional<InterfaceObj> open;
  for (const format::TextLine& textLine : format::splitTextLines(bytes)) {
    const std::string_view line = textLine.text;
    const Global* global = nullptr;
    for (const Global& g : globals)
      if (startsWith(line, g.key)) {
        global = &g;
        break;
      }
    // This applies inside a section as well; the section stays open and its next keys still belong
    // to it.
    if (global) {
      config.*(global->field) = GetConfValue(line);
      if (global->field == &ServiceConfig::LogLevel) config.logLevelIndex = levelIndexOf(config.LogLevel);
      if (global->field == &ServiceConfig::LogFilename) config.logFilenameRead = true;
      continue;
    }
    // The number after the opener is not read, so sections count by their position.
    if (startsWith(line, "[Interface")) {
      finish(open, config.interfaces);
      open.emplace();
      continue;
    }
    // Interface keys before the first section have no owner and are dropped.
    if (!open) continue;
    if (startsWith(line, "Type")) {
      open->InterfaceType = GetConfValue(line);
    } else if (startsWith(line, "Serial Number")) {
      open->SerialNo = GetConfValue(line);
    } else if (startsWith(line, "Description")) {
      open->Descr = GetConfValue(line);
    } else if (startsWith(line, "IP Address")) {
      open->IPAddress = GetConfValue(line);
    } else if (startsWith(line, "#Encryption Key")) {
      // A commented-out key is kept but marked inactive, so switching it off does not lose it.
      open->AESKey = GetConfValue(line);
      open->AESKeyActive = false;
    } else if (startsWith(line, "Encryption Key")) {
      open->AESKey = GetConfValue(line);
      open->AESKeyActive = true;
    }
  }
  // No opener follows the last section, so it is stored here.
  finish(open, config.interfaces);
}

}  // namespace radioconf
