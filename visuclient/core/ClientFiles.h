#pragma once
// The views file (window placements of the open views), the connection
// file (named centrals) and the central address rules.
#include <string>
#include <utility>
#include <vector>

#include "visuclient/model/VisuModel.h"

namespace visu {

struct TConObj {
  std::string URL;
};
// ConnectionList: names with their connection, in list order.
using ConnectionList = std::vector<std::pair<std::string, TConObj>>;

inline constexpr const char* kAllViewsName = "*ALL1";
inline constexpr const char* kAllViewsText = "Alle Objekte";
inline constexpr const char* kConnectionsFile = "Panorel.CON";

// "http://" dropped, leading zeros of the address parts dropped.
std::string NormalizeCentralAddress(std::string text);

// An address with ":" splits into address and port (the part after the
// first ":", at most 255 characters; 2110 when it is no integer).
struct AddressAndPort {
  std::string Address;
  int Port = 0;
  bool HasPort = false;
};
AddressAndPort SplitCentralAddress(const std::string& url);

// The folder of the client's files: DirBMP when not empty, else the user's
// data folder $XDG_DATA_HOME/Velmorandi/Panorel/ (made when missing; the
// program folder is not the user's to write); with a trailing '/'.
std::string ClientFileFolder(const std::string& dirBmp);

// The views file's name when writing (by the connection list's size) and
// when reading (by the stored connection counter).
std::string ViewsFileName(int connections, const std::string& pgmName);

// One open view's placement.
struct ViewPlacement {
  std::string Name;
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
};

// Rewrites the file atomically: "@Views" and one line per placement.
// false (the old file kept) when it cannot be written.
bool SaveViewsFile(const std::string& path, const std::vector<ViewPlacement>& open);
// Applies the placements of the file to the model's views of those names
// ("*ALL1" is the all-objects view); lines whose numbers are no integers
// are skipped. A missing file changes nothing.
void LoadViewsFile(const std::string& path, VisuModel& model);
void ApplyViewsFile(const std::string& bytes, VisuModel& model);

ConnectionList LoadConnectionsFile(const std::string& path);
ConnectionList ParseConnections(const std::string& bytes);
bool SaveConnectionsFile(const std::string& path, const ConnectionList& list);

}  // namespace visu
