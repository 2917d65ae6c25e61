/*
 * Provides the place list from which the user takes the coordinates for the project's astro data.
 * load reads the place file into entries_ and sets which of the two boxes, country or place, is on
 * offer. Without a file, chooseCountry copies a country's file into the data folder and loads
 * again. Choosing a place writes its coordinates straight into astro_, whereas its name is stored
 * only by leave.
 */
#include "configurator/shell/core/GeoPos.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"

namespace shell {

namespace fs = std::filesystem;

namespace {

constexpr char kDecimalSeparator = ',';  // the program's number form

std::string notFound(const std::string& path) {
  return "Datei " + path + " nicht gefunden";
}

bool isFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Field n of an entry; the name field holds the padding blanks.
std::string field(const std::string& entry, int n) {
  return model::GetSepField(n, entry, ';');
}

std::string replaced(std::string text, char from) {
  for (char& c : text)
    if (c == from) c = kDecimalSeparator;
  return text;
}

}  // namespace

// The data folder is asked first, so its file wins over one in the program folder. The names are
// joined without a slash, so both folders must end with one.
std::string geoPosFile(const GeoFolders& folders) {
  for (const std::string* folder : {&folders.data, &folders.program})
    if (!folder->empty() && isFile(*folder + kGeoPosFile)) return *folder + kGeoPosFile;
  return {};
}

// "Ort;13,4;52,5" becomes "Ort", 62 blanks and ";13,4;52,5", so field 1 is the padded name and
// fields 2 and 3 are the numbers. A line without a semicolon gets the blanks in front. Names are
// kept whole, the rest is cut to 32 characters.
std::vector<std::string> geoPosEntries(const std::string& text) {
  std::vector<std::string> entries;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t p = line.find(';');
    // The name, then the numbers out of sight behind the blanks.
    if (p == std::string::npos)
      entries.push_back(std::string(62, ' ') + line.substr(0, 32));
    else
      entries.push_back(line.substr(0, p) + std::string(62, ' ') + line.substr(p, 32));
  }
  return entries;
}

bool geoCoordinates(const std::string& entry, double& lang, double& breit) {
  std::string l = field(entry, 2), b = field(entry, 3);
  std::optional<double> lv = model::ParseFloatLocale(l);
  if (!lv) {
    // Written with the other separator: the same replacement in both.
    const char from = l.find(',') != std::string::npos ? ',' : '.';
    // With the decimal comma "13.4" does not parse, but "13,4" does. The second number gets the
    // same replacement, since one line is taken to use one separator throughout.
    lv = model::ParseFloatLocale(replaced(l, from));
    if (!lv) return false;
    b = replaced(b, from);
  }
  lang = *lv;
  const std::optional<double> bv = model::ParseFloatLocale(b);
  if (!bv) return false;
  breit = *bv;
  return true;
}

std::string geoNumberText(double degrees) {
  return model::FloatToStrLocale(degrees);
}

GeoLocation::GeoLocation(model::TAstroData& astro, platform::UserPort& port, GeoFolders folders)
    : astro_(astro), port_(port), folders_(std::move(folders)) {}

void GeoLocation::load() {
  entries_.clear();
  // Entries are read anew, so an index from the old list would point to another place.
  selected_ = -1;
  const bool userDefined = astro_.PLZ == kGeoUserDefined;
  if (userDefined) entries_.push_back(kGeoUserDefined);
  const std::string file = geoPosFile(folders_);
  if (file.empty()) {
    // No place file yet: the country box is offered instead, and chooseCountry can fetch one.
    countryBox_ = true;
    placeBox_ = false;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    port_.error(notFound(file));
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<std::string> lines = geoPosEntries(text.str());
  entries_.insert(entries_.end(), lines.begin(), lines.end());
  countryBox_ = false;
  placeBox_ = true;
  // The user-defined entry was put in before the file's lines and so has index 0; SelectGeoPos
  // relies on that.
  if (userDefined) selected_ = 0;
  // Only the file's lines count here, not the user-defined entry: with fewer than two the place
  // box stays off.
  if (lines.size() < 2) placeBox_ = false;
}

void GeoLocation::selectStored() {
  if (astro_.PLZ == kGeoUserDefined) return;
  selected_ = -1;
  const std::string& plz = astro_.PLZ;
  // No place stored: none shown, the coordinates are not a place's.
  if (plz.empty()) return;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (field(entries_[i], 1).compare(0, plz.size(), plz) == 0) {
      selected_ = static_cast<int>(i);
      return;
    }
}

void GeoLocation::choose(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  // Set before the call, because SelectGeoPos checks the selected index.
  selected_ = index;
  SelectGeoPos(entries_[static_cast<std::size_t>(index)]);
}

void GeoLocation::SelectGeoPos(const std::string& entry) {
  // The user-defined entry has no numbers to read; the coordinates already in astro_ stay.
  if (selected_ == 0 && entry == kGeoUserDefined) return;
  if (!geoCoordinates(entry, astro_.GeoLang, astro_.GeoBreit))
    port_.error("Error reading GEO-Data line " + entry);
}

void GeoLocation::leave(const std::string& boxText) {
  // Field 1 ends at the semicolon and trimming removes the 62 blanks, so just the name is stored,
  // as selectStored expects it.
  astro_.PLZ = model::TrimBlanks(field(boxText, 1));
}

// Field 2 is the code that chooseCountry puts into the file name: "DE" leads to GEOPOSDE.DAT. The
// last entry is empty and has no code.
const std::vector<std::string>& GeoLocation::countries() {
  static const std::vector<std::string> entries = {
      "Deutschland                                             ;DE",
      "\xD6sterreich                                              ;AT",
      "Schweiz                                                 ;CH",
      "",
  };
  return entries;
}

bool GeoLocation::chooseCountry(int index) {
  if (index < 0 || index >= static_cast<int>(countries().size())) return false;
  const std::string code = field(countries()[static_cast<std::size_t>(index)], 2);
  const std::string source = folders_.program + "GEOPOS" + code + ".DAT";
  const std::string target = folders_.data + kGeoPosFile;
  std::error_code ec;
  // Errors go into ec instead of an exception; if the folder is still missing, the copy below
  // fails and is reported.
  fs::create_directories(folders_.data, ec);
  // The copy never replaces a file, and an empty code names no country file.
  if (code.empty() || !isFile(source) || isFile(target) ||
      !fs::copy_file(source, target, fs::copy_options::none, ec)) {
    port_.error(notFound(source));
    return false;
  }
  // load returns without touching the boxes when the file cannot be opened, so the country box is
  // switched off beforehand. The new copy is found at once, as geoPosFile looks in the data folder
  // first.
  countryBox_ = false;
  load();
  return true;
}

}  // namespace shell
