#pragma once
// The location for the sun times on the settings window's general page:
// the location file (one place a line: name or postal code; longitude;
// latitude), its entries in the place box, the coordinates of a chosen
// entry and the copy of a shipped country file.
#include <string>
#include <vector>

#include "configurator/model/Records.h"
#include "platform/UserPort.h"

namespace shell {

inline constexpr const char* kGeoUserDefined = "Benutzerdefiniert";
inline constexpr const char* kGeoPosFile = "GEOPOS.DAT";

// The folders of the location files, each ending with '/': GEOPOS.DAT is
// read from data (the common application-data folder), else from program;
// a country copy goes to data; the country files ship in program.
struct GeoFolders {
  std::string data, program;
};

// The GEOPOS.DAT in use; empty when neither folder holds one.
std::string geoPosFile(const GeoFolders& folders);
// The place box's entries of a location file's text: per line the text
// before the first ";", 62 blanks, and up to 32 characters from the ";" on.
std::vector<std::string> geoPosEntries(const std::string& text);
// SelectGeoPos on an entry: fields 2 and 3 in the program's number form;
// when the longitude fails, the other separator of it is replaced in both.
// false when a number cannot be read (lang may then be taken already).
bool geoCoordinates(const std::string& entry, double& lang, double& breit);
// A coordinate as the labels show it (German decimal comma).
std::string geoNumberText(double degrees);

class GeoLocation {
 public:
  GeoLocation(model::TAstroData& astro, platform::UserPort& port, GeoFolders folders);

  // LoadGeoPos: the entries, which box shows, the selection.
  void load();
  const std::vector<std::string>& entries() const { return entries_; }
  int selected() const { return selected_; }
  bool placeBoxVisible() const { return placeBox_; }
  bool countryBoxVisible() const { return countryBox_; }

  // Init: selects the first entry whose name begins with the stored
  // place; none without a stored place.
  void selectStored();
  // PLZBox change: SelectGeoPos on the entry at index.
  void choose(int index);
  // PLZBox exit: the place := the first ";" field of the box text, trimmed.
  void leave(const std::string& boxText);

  // The country box's entries: name, blanks, ";" and code, and an empty one.
  static const std::vector<std::string>& countries();
  // CountryCB click: copies the country's file to GEOPOS.DAT (never over
  // an existing one) and loads it; false after the message.
  bool chooseCountry(int index);

 private:
  void SelectGeoPos(const std::string& entry);

  model::TAstroData& astro_;
  platform::UserPort& port_;
  GeoFolders folders_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  bool placeBox_ = false, countryBox_ = false;
};

}  // namespace shell
