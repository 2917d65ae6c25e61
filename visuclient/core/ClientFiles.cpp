/*
 * Reads and writes two small text files made of "@" sections with ";" separated lines, and tidies
 * the address of a central. Both readers go through sectionLines and split each line with
 * GetSepField, so the field order in the Save functions must match the field numbers in
 * ApplyViewsFile and ParseConnections. Reading is lenient: an unreadable file counts as an empty
 * one and unusable lines are skipped.
 */
#include "visuclient/core/ClientFiles.h"

#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/UserDataFolder.h"
#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/TextHelpers.h"

namespace visu {

namespace {

// Goes through the text once and does not look again at what it has inserted, so matches that
// arise from a replacement need another call. from must not be empty, or the search would never
// move on.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size())
    out.append(text, at, hit - at).append(to);
  out.append(text, at, std::string::npos);
  text = std::move(out);
}

// The lines of the section; a line beginning "@" starts a section.
std::vector<std::string> sectionLines(const std::string& bytes, const std::string& section) {
  std::vector<std::string> out;
  std::istringstream in(bytes);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    // The files are written with CR LF but getline cuts only at LF; a CR left behind would spoil
    // the comparison with the section name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '@') {
      inside = line == section;
      continue;
    }
    if (inside) out.push_back(line);
  }
  return out;
}

bool readFile(const std::string& path, std::string& bytes) {
  return platform::readWholeFile(path, bytes) == platform::ReadStatus::Read;
}

}  // namespace

std::string NormalizeCentralAddress(std::string text) {
  if (text.rfind("http://", 0) == 0) text.erase(0, 7);
  // Each pass drops one zero per part, so ".001" becomes ".01" and then ".1". A part that is just
  // 0 vanishes too: ".0.0.5" turns into "...5". The next loop puts it back, again in two passes
  // because the dot pairs overlap: first ".0..5", then ".0.0.5".
  for (int i = 0; i < 2; ++i) replaceAll(text, ".0", ".");
  for (int i = 0; i < 2; ++i) replaceAll(text, "..", ".0.");
  // A last part of 0 has been reduced to a bare dot, which the pair search cannot see.
  if (!text.empty() && text.back() == '.') text += '0';
  return text;
}

AddressAndPort SplitCentralAddress(const std::string& url) {
  AddressAndPort out;
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos) {
    out.Address = url;
    return out;
  }
  out.Address = url.substr(0, colon);
  out.HasPort = true;
  out.Port = StrToIntDefault(url.substr(colon + 1, 255), 2110);
  return out;
}

std::string ClientFileFolder(const std::string& dirBmp) {
  std::string folder = dirBmp.empty() ? platform::userDataFolder("Panorel") : dirBmp;
  // An empty folder stays empty; a slash alone would name the root folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::string ViewsFileName(int connections, const std::string& pgmName) {
  return connections > 0 && !pgmName.empty() ? pgmName + ".VID" : "Views.VID";
}

bool SaveViewsFile(const std::string& path, const std::vector<ViewPlacement>& open) {
  std::string bytes = "@Views\r\n";
  for (const ViewPlacement& v : open)
    bytes += v.Name + ";" + std::to_string(v.Top) + ";" + std::to_string(v.Left) + ";" +
             std::to_string(v.Width) + ";" + std::to_string(v.Height) + "\r\n";
  return platform::replaceFileAtomically(path, bytes);
}

void LoadViewsFile(const std::string& path, VisuModel& model) {
  std::string bytes;
  if (readFile(path, bytes)) ApplyViewsFile(bytes, model);
}

void ApplyViewsFile(const std::string& bytes, VisuModel& model) {
  for (const std::string& line : sectionLines(bytes, "@Views")) {
    const std::string name = GetSepField(1, line, ';');
    const auto top = ReadInteger(GetSepField(2, line, ';'));
    const auto left = ReadInteger(GetSepField(3, line, ';'));
    const auto width = ReadInteger(GetSepField(4, line, ';'));
    const auto height = ReadInteger(GetSepField(5, line, ';'));
    // All four numbers are checked before the view is touched, so a bad line cannot leave it half
    // placed.
    if (!top || !left || !width || !height) continue;
    for (int i = 0; i < model.ViewCount(); ++i) {
      if (model.View(i).Name != name) continue;
      TViewInfo& view = model.View(i);
      view.Top = *top;
      view.Left = *left;
      view.Width = *width;
      view.Height = *height;
      break;
    }
  }
}

ConnectionList LoadConnectionsFile(const std::string& path) {
  std::string bytes;
  return readFile(path, bytes) ? ParseConnections(bytes) : ConnectionList();
}

ConnectionList ParseConnections(const std::string& bytes) {
  ConnectionList list;
  for (const std::string& line : sectionLines(bytes, "@Connections")) {
    std::string name = GetSepField(1, line, ';');
    // This also drops blank lines. Duplicate names are kept, in file order.
    if (name.empty()) continue;
    list.emplace_back(std::move(name), TConObj{GetSepField(2, line, ';')});
  }
  return list;
}

bool SaveConnectionsFile(const std::string& path, const ConnectionList& list) {
  std::string bytes = "@Connections\r\n";
  for (const auto& [name, con] : list) bytes += name + ";" + con.URL + "\r\n";
  return platform::replaceFileAtomically(path, bytes);
}

}  // namespace visu
