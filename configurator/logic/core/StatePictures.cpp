/*
 * Edits the semicolon-separated type text of an object so that each state keeps its own picture
 * reference. The functions split the text into fields, compare keys at the start of a field,
 * change the fields and join them again. State numbers live only in the keys themselves, so
 * deleting or exchanging a state means rewriting keys while the references behind them stay as
 * they are. PictureFileReference stands apart and makes the reference that is stored behind such a
 * key.
 */
#include "configurator/logic/core/StatePictures.h"

#include <cctype>
#include <vector>

#include "configurator/model/StringList.h"

namespace logic {
namespace {

// Empty fields are kept, and an empty text gives one empty field, so joinFields restores an
// unchanged text exactly.
std::vector<std::string> splitFields(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t p = text.find(';', start);
    out.emplace_back(text.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start));
    if (p == std::string_view::npos) return out;
    start = p + 1;
  }
}

std::string joinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ';';
    out += fields[i];
  }
  return out;
}

bool startsWith(std::string_view s, std::string_view key) {
  return s.substr(0, key.size()) == key;
}

// The state number of a picture-key field, 0 for any other field.
int pictureState(std::string_view field, std::size_t& keyLen) {
  std::size_t i = 0;
  while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
  // The limit of nine digits keeps stoi within the range of int. State 0 cannot be told from "no
  // picture key", so "0B:" is treated as an ordinary field. keyLen is set only when the key form
  // matches.
  if (i == 0 || i > 9 || field.substr(i, 2) != "B:") return 0;
  keyLen = i + 2;
  return std::stoi(std::string(field.substr(0, i)));
}

}  // namespace

std::string PictureKey(int state) {
  return std::to_string(state) + "B:";
}

std::string WholeKeyValue(std::string_view key, std::string_view text) {
  // The first matching field wins. A key with an empty value looks the same as a missing key here;
  // HasWholeKey tells them apart.
  for (const std::string& f : splitFields(text))
    if (startsWith(f, key)) return f.substr(key.size());
  return {};
}

bool HasWholeKey(std::string_view key, std::string_view text) {
  for (const std::string& f : splitFields(text))
    if (startsWith(f, key)) return true;
  return false;
}

bool SetWholeKey(std::string_view key, std::string_view value, std::string& text) {
  std::vector<std::string> fields = splitFields(text);
  for (std::string& f : fields)
    if (startsWith(f, key)) {
      // The value must not contain ";", as it would become further fields at the next split.
      f = std::string(key) + std::string(value);
      text = joinFields(fields);
      return true;
    }
  return false;
}

bool DeleteWholeKey(std::string_view key, std::string& text) {
  std::vector<std::string> fields = splitFields(text);
  bool found = false;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (startsWith(fields[i], key)) {
      fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
      found = true;
      break;
    }
  // The text is rebuilt only after a hit, but trailing semicolons go in either case: "Typ;;"
  // becomes "Typ" even when the key is absent.
  if (found) text = joinFields(fields);
  while (!text.empty() && text.back() == ';') text.pop_back();
  return found;
}

bool HasPictureKeys(std::string_view text) {
  std::size_t len = 0;
  for (const std::string& f : splitFields(text))
    if (pictureState(f, len) > 0) return true;
  return false;
}

void AssignStatePicture(int state, std::string_view ref, std::string& text) {
  const std::string key = PictureKey(state);
  if (SetWholeKey(key, ref, text)) return;
  std::vector<std::string> fields = splitFields(text);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (startsWith(fields[i], "OZ:")) {
      // With "Typ;1B:x;OZ:2", state 2 and reference "y" the result is "Typ;1B:x;2B:y;OZ:2". The
      // fields are not sorted by state.
      fields.insert(fields.begin() + static_cast<std::ptrdiff_t>(i), key + std::string(ref));
      text = joinFields(fields);
      return;
    }
  if (!text.empty()) text += ';';
  text += key;
  text += ref;
}

void DeleteStateRenumber(int state, std::string& text) {
  // The deletion must come first, or the next state would move onto a number still in use.
  // Deleting state 2 from "1B:a;2B:b;3B:c" gives "1B:a;2B:c". Later states move down even when
  // this one had no picture.
  DeleteWholeKey(PictureKey(state), text);
  std::vector<std::string> fields = splitFields(text);
  for (std::string& f : fields) {
    std::size_t len = 0;
    int n = pictureState(f, len);
    if (n > state) f = PictureKey(n - 1) + f.substr(len);
  }
  text = joinFields(fields);
}

void SwapStatePictures(int a, int b, std::string& text) {
  std::vector<std::string> fields = splitFields(text);
  // Each field is examined once under its old number, so a renamed key is not renamed back:
  // "1B:a;2B:b" becomes "2B:a;1B:b". If only one state has a picture, it simply moves to the
  // other.
  for (std::string& f : fields) {
    std::size_t len = 0;
    int n = pictureState(f, len);
    if (n == a)
      f = PictureKey(b) + f.substr(len);
    else if (n == b)
      f = PictureKey(a) + f.substr(len);
  }
  text = joinFields(fields);
}

bool PictureFileReference(std::string_view file, std::string_view folder, std::string& ref) {
  std::size_t slash = file.find_last_of('/');
  std::string_view dir = slash == std::string_view::npos ? std::string_view() : file.substr(0, slash);
  std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  std::string ext = dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  char kind = ext == ".BMP" ? 'B' : ext == ".JPG" ? 'J' : ext == ".PNG" ? 'P' : 0;
  if (!kind) return false;
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  ref = kind;
  // With the folder "/pics/", "/pics/a.bmp" becomes "Ba.bmp", while "/pics/sub/a.bmp" keeps its
  // path and becomes "B/pics/sub/a.bmp".
  ref += !folder.empty() && model::sameTextNoCase(dir, folder) ? name : file;
  return true;
}

}  // namespace logic
