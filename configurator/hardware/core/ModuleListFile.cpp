/*
 * Turns module list files into table rows and index files into device types. A list file is
 * unscrambled, and its lines are cut at semicolons into records appended to the table. An index
 * file is plain text; each entry names a file below Devices whose lines are joined into one JSON
 * text, from which the type's values are looked up. The functions taking a path or folder fetch
 * the bytes and hand them to their counterparts for bytes. A bad line or entry does not stop the
 * ones after it.
 */
#include "configurator/hardware/core/ModuleListFile.h"

#include <algorithm>
#include <filesystem>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"
#include "format/TextLines.h"

namespace hardware {

namespace {

std::string fileName(std::string_view name) {
  return std::string(name);
}

bool readBytes(const std::string& path, std::string& bytes) {
  return format::readRegularFileBytes(path, bytes, kMaxCatalogFileBytes);
}

std::string damagedText(std::string_view name) {
  return "Datei " + fileName(name) +
         " ist besch\xE4"
         "digt und wurde nicht gelesen";
}

// The slashes must be the first two characters; a line with blanks before them counts as content.
bool isComment(std::string_view line) {
  return line.size() >= 2 && line[0] == '/' && line[1] == '/';
}

// A device-type file is named bare or with sub-folders below Devices, never
// leaving it.
bool safeRelativeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  std::size_t start = 0;
  // Compares whole path parts, with both slashes as separators: "a/../b" is refused, while "a..b"
  // passes. The loop also runs for a start equal to the size, which is the empty part behind a
  // closing slash.
  while (start <= name.size()) {
    std::size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return name.find('\0') == std::string_view::npos;
}

}  // namespace

std::string FileNotFoundText(std::string_view name) {
  return "Datei " + fileName(name) + " nicht gefunden";
}

std::string MissingDeviceFileText(std::string_view name) {
  return FileNotFoundText(name) + "\r" +
         "Das in dieser Datei beschriebene Ger\xE4t kann nicht verwendet werden.";
}

// Walks the line from semicolon to semicolon, with the field number choosing the target. A field
// counts only when a semicolon closes it: "6000;12;ABC" sets SysID and ModID, but leaves ModulTyp
// as it was. Fields missing at the end keep the record's initial values, and the line is still
// accepted.
bool ParseModuleListLine(std::string_view line, int row, model::TModuleRec& rec, CatalogMessages& messages) {
  std::size_t pos = 0;
  for (int field = 1;; ++field) {
    std::size_t sep = line.find(';', pos);
    if (sep == std::string_view::npos) return true;  // text behind the last ";" is ignored
    // An overlong field is cut to kMaxFieldLength, but pos moves behind its real separator, so the
    // following fields keep their numbers.
    const std::string_view value = line.substr(pos, std::min(sep - pos, kMaxFieldLength));
    const std::string_view rest = line.substr(sep + 1);
    pos = sep + 1;
    // A number that cannot be parsed leaves the target unchanged and adds a message; the rest of
    // the line is still read. Only field 10 can drop the line.
    auto integer = [&](auto& target) {
      if (auto v = model::ParseInt(value))
        target = static_cast<std::remove_reference_t<decltype(target)>>(*v);
      else
        messages.error("Error in " + std::string(rest) + " Row " + std::to_string(row));
    };
    switch (field) {
      case 1:
        integer(rec.SysID);
        break;
      case 2:
        integer(rec.ModID);
        break;
      case 3:
        rec.ModulTyp = value;
        break;
      case 4:
        integer(rec.CntDev);
        break;
      case 5:
        rec.ModulName = value;
        break;
      case 6:
        rec.ModulBez = value;
        break;
      case 7:
        rec.SelGroup = value;
        break;
      case 8:
        integer(rec.EditPgm);
        break;
      case 9:
        rec.ResName = value;
        break;
      case 10: {
        // The first and last characters are taken off as brackets without a look at what they are.
        // "(2,A,B)" becomes "2;A;B", which gives SpezDevCnt 2 and ExtDevInfo "A;B"; "(2)" gives 2
        // and an empty ExtDevInfo.
        std::string inner(value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string_view());
        std::replace(inner.begin(), inner.end(), ',', ';');
        std::size_t first = inner.find(';');
        auto count = model::ParseInt(std::string_view(inner).substr(0, first));
        if (!count) {
          messages.error("Error in line " + std::to_string(row) + ":" + std::string(rest));
          return false;
        }
        rec.SpezDevCnt = *count;
        rec.ExtDevInfo = first == std::string::npos ? std::string() : inner.substr(first + 1);
        break;
      }
      default:
        return true;  // field 11 and later are ignored
    }
  }
}

void LoadModuleListBytes(std::string_view bytes, std::string_view name, std::vector<model::TModuleRec>& table,
                         CatalogMessages& messages) {
  // Read as any text: a first line without the magic is refused here, one
  // with the magic but too short for the key is a damaged file.
  format::ScrambledText text = format::readScrambledText(bytes);
  if (text.ok && !text.scrambled) {
    messages.error("Invalid KVR-Module-File, Row 1:" +
                   (text.lines.empty() ? std::string() : text.lines.front().text));
    return;
  }
  if (!text.ok) {
    messages.error(damagedText(name));
    return;
  }
  table.reserve(table.size() + text.lines.size());
  // The row in messages starts at 0 and counts blank lines and dropped entries, but not comment
  // lines.
  int row = 0;
  for (const format::TextLine& line : text.lines) {
    if (line.text.find_first_not_of(' ') == std::string::npos) {
      ++row;
      continue;
    }
    if (isComment(line.text)) continue;
    model::TModuleRec& rec = table.emplace_back();
    // Idx1 is the record's position in the whole table, so a second file continues the numbering
    // of the first. Taking a dropped record off the end again keeps position and index equal for
    // the next line.
    rec.Idx1 = static_cast<int>(table.size() - 1);
    if (!ParseModuleListLine(line.text, row, rec, messages)) table.pop_back();
    ++row;
  }
}

void LoadModuleListFile(const std::string& folder, std::string_view name,
                        std::vector<model::TModuleRec>& table, CatalogMessages& messages) {
  std::string path = folder + "/" + std::string(name);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    messages.error(FileNotFoundText(name));
    return;
  }
  std::string bytes;
  if (!readBytes(path, bytes)) {
    // Reading fails for an oversized file too; the size is looked at here only to choose the
    // message.
    messages.error(std::filesystem::is_regular_file(path, ec) &&
                           std::filesystem::file_size(path, ec) > kMaxCatalogFileBytes
                       ? damagedText(name)
                       : FileNotFoundText(name));
    return;
  }
  LoadModuleListBytes(bytes, name, table, messages);
}

bool JoinDeviceTypeText(std::string_view bytes, std::string& json) {
  json.clear();
  json.reserve(bytes.size());
  // Lines are joined with nothing between them, and only blanks are trimmed, not tabs. The comment
  // test comes before the trimming, so it sees the line as it stands in the file.
  auto join = [&](std::string_view line) {
    if (isComment(line)) return;
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos)
      json.append(line.substr(first, line.find_last_not_of(' ') + 1 - first));
  };
  // A leading "@" commits the file to the scrambled form: if the header or the text behind it is
  // not accepted, the file is refused rather than read as plain text.
  if (!bytes.empty() && bytes.front() == '@') {
    std::vector<format::TextLine> raw = format::splitTextLines(bytes);
    if (!format::hasProjectHeader(raw.front().text)) return false;
    format::ScrambledText text = format::readScrambledText(bytes);
    if (!text.ok || !text.scrambled) return false;
    for (const format::TextLine& line : text.lines) join(line.text);
    return true;
  }
  // Plain text: the lines taken in place.
  for (std::size_t pos = 0; pos < bytes.size();) {
    // A last line without a line feed ends at the size of the text; pos then passes the size and
    // the loop stops.
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    join(line);
    pos = end + 1;
  }
  return true;
}

bool ReadDeviceTypeBytes(std::string_view bytes, std::string_view typeOverride,
                         std::string_view descrOverride, std::string_view name, model::TModulType& type) {
  std::string json;
  if (!JoinDeviceTypeText(bytes, json)) return false;
  type.Filename = std::string(name);
  // Text values lose their quotes, as everywhere device-type files are read.
  auto text = [&](std::string_view key) {
    return model::StripQuoteChar(model::JsonFindValue(json, key), '"');
  };
  type.System = text("hdwmodule;system");
  // A text given by the index line wins over the file's own; an empty one falls back to the JSON
  // value. System and picture come from the file alone.
  type.ModType = typeOverride.empty() ? text("hdwmodule;manudescr") : std::string(typeOverride);
  type.Descr = descrOverride.empty() ? text("hdwmodule;descr") : std::string(descrOverride);
  type.PictName = text("hdwmodule;pict");
  type.ModulIdx = 0;
  return true;
}

void AddDeviceTypeFileEntry(const std::string& programFolder, std::string_view typeOverride,
                            std::string_view descrOverride, std::string_view name, ModulTypes& out,
                            CatalogMessages& messages) {
  // Tested before the path is built, so a refused name never reaches the file system; the user
  // gets the same warning as for a missing file.
  if (!safeRelativeName(name)) {
    messages.warning(MissingDeviceFileText(name));
    return;
  }
  std::string path = programFolder + "/Devices/" + std::string(name);
  std::string bytes;
  if (!readBytes(path, bytes)) {
    // Asked only now: a file that is there is read without a look first.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
      messages.warning(MissingDeviceFileText(name));
    else
      messages.error(FileNotFoundText(name));
    return;
  }
  auto type = std::make_unique<model::TModulType>();
  // A file that was read but cannot be used is left out without a message.
  if (ReadDeviceTypeBytes(bytes, typeOverride, descrOverride, name, *type)) out.push_back(std::move(type));
}

void LoadModuleIndexBytes(std::string_view bytes, const std::string& programFolder, ModulTypes& out,
                          CatalogMessages& messages) {
  for (const format::TextLine& line : format::splitTextLines(bytes)) {
    if (isComment(line.text)) continue;
    // Field 1 is the file, fields 2 and 3 replace its type and description. Only the file name is
    // trimmed, and a line without one is skipped.
    std::string file = model::TrimBlanks(model::GetSemiField(1, line.text));
    if (file.empty()) continue;
    AddDeviceTypeFileEntry(programFolder, model::GetSemiField(2, line.text),
                           model::GetSemiField(3, line.text), file, out, messages);
  }
}

void LoadModuleIndexFile(const std::string& path, const std::string& programFolder, ModulTypes& out,
                         CatalogMessages& messages) {
  std::string bytes;
  if (!readBytes(path, bytes)) {
    messages.error(FileNotFoundText(std::filesystem::path(path).filename().string()));
    return;
  }
  LoadModuleIndexBytes(bytes, programFolder, out, messages);
}

}  // namespace hardware
