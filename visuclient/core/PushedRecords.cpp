/*
 * Empties the library's input list and carries out the records found in it. DrainInputList fetches
 * one buffer after another, ApplyDelivery cuts each into records, and applyRecord splits a record
 * into index, kind letter and payload. Value, visibility and device state records change the
 * object with that index in the model; instructions go to the host instead. Malformed records are
 * dropped without a report, so one bad index does not stop the records behind it.
 */
#include "visuclient/core/PushedRecords.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/ValueRecord.h"

namespace visu {

namespace {

constexpr char kRecordEnd = '\x07';
constexpr std::size_t kStartPartLimit = 1023;

// Also cuts control characters such as tabs and line ends. The cast keeps bytes above 127, such as
// umlauts, from counting as negative and being cut as well.
std::string trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// The whole text must be the number: "12x" fails because the parse ends before the text does, and
// blanks or a leading "+" fail too. Use out only after true, since "12x" has already put 12 into
// it.
bool parseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Whether the key (with its "=") stands at the start of a ";" field.
bool hasKey(std::string_view key, std::string_view payload) {
  // With a ";" put in front, the first field is found like the others, and "XPL=" is not mistaken
  // for "PL=".
  const std::string list = ";" + std::string(payload);
  return list.find(";" + std::string(key)) != std::string::npos;
}

// Expects a record that contains "=". "17=VVI=0" gives index 17, kind 'V' and payload "VI=0",
// which makes object 17 visible.
void applyRecord(std::string_view record, VisuModel& model, PushedRecordsHost& host) {
  const std::size_t eq = record.find('=');
  int index = 0;
  if (!parseInt(record.substr(0, eq), index)) return;
  // The limit covers the kind letter too, leaving at most 2047 characters of payload.
  const std::string_view part = record.substr(eq + 1, kPayloadLimit);
  if (part.empty()) return;
  const char kind = part[0];
  const std::string_view payload = part.substr(1);
  // Handled before the object lookup because an instruction concerns no object; its index only has
  // to be a number.
  if (kind == 'I') {
    // While a new engine is awaited, "E" falls through to ExecVisuInstruction, which finds no key
    // in it and does nothing.
    if (payload == "E" && !host.waitingForNewEngine())
      host.engineStopped();
    else
      ExecVisuInstruction(host, payload);
    return;
  }
  TPSObj* obj = model.FindObject(index);
  if (!obj) return;
  switch (kind) {
    case 'D':
      ApplyValueRecord(*obj, payload, kApplyPushed, model.Format);
      obj->Refresh = true;
      break;
    case 'V':
      ApplyVisibilityRecord(*obj, payload);
      break;
    case 'S':
      ApplyDeviceStateRecord(*obj, payload);
      host.repaintViews();
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyDelivery(std::string text, VisuModel& model, PushedRecordsHost& host) {
  while (!text.empty()) {
    const std::string record = CutNextField(text, kRecordEnd);
    // An empty record, as two BELs in a row produce, has no "=" either and ends the delivery too.
    if (record.find('=') == std::string::npos) return;  // the rest is dropped
    applyRecord(record, model, host);
  }
}

void DrainInputList(const std::function<int(char*, int)>& getInputList, VisuModel& model,
                    PushedRecordsHost& host) {
  std::vector<char> buffer(kInputListBuffer);
  int remaining = 0;
  do {
    // Lets a call that writes nothing be read as an empty text instead of the previous delivery.
    buffer[0] = '\0';
    remaining = getInputList(buffer.data(), kInputListBuffer);
    // In a do-while loop continue jumps to the condition, and -1 is not 0, so the list is asked
    // again without touching the buffer.
    if (remaining == -1) continue;  // the library's list is busy: ask again
    const std::size_t length = std::char_traits<char>::length(buffer.data());
    // Applied before the condition is tested, so the last buffer, which comes with 0 remaining, is
    // not lost.
    ApplyDelivery(std::string(buffer.data(), length < buffer.size() ? length : buffer.size()), model, host);
  } while (remaining != 0);
}

bool ApplyVisibilityRecord(TPSObj& obj, std::string_view payload) {
  const std::string value = GetKeyValue("VI=", payload);
  // Anything but "0" hides the object. Without a "VI=" value the visibility stays, but the object
  // is still refreshed.
  if (!value.empty()) obj.Unvisible = value != "0";
  obj.Refresh = true;
  return true;
}

bool ApplyDeviceStateRecord(TPSObj& obj, std::string_view payload) {
  int state = 0;
  if (parseInt(GetKeyValue("DS=", payload), state)) {
    obj.DevState = state;
    obj.Refresh = true;
  }
  return true;
}

// True means a key was found, not that something ran: an unplayable file or an empty program name
// is passed over and still counts as handled.
bool ExecVisuInstruction(PushedRecordsHost& host, std::string_view payload) {
  if (hasKey("PL=", payload)) {
    const std::string file = GetKeyValue("PL=", payload);
    if (IsPlayableSound(file)) host.playSound(file);
    return true;
  }
  if (hasKey("SW=", payload)) {
    const ProgramStart start = SplitProgramStart(GetKeyValue("SW=", payload));
    if (!start.Program.empty()) host.startProgram(start);
    return true;
  }
  if (hasKey("SA=", payload)) {
    host.speak(GetKeyValue("SA=", payload));
    return true;
  }
  return false;
}

// "tool.exe, /a /b, C:\Temp" gives the program "tool.exe", the arguments "/a" and "/b" and the
// folder "C:\Temp". Commas split even inside quotes, and commas after the second belong to the
// folder.
ProgramStart SplitProgramStart(std::string_view text) {
  ProgramStart start;
  const std::size_t first = text.find(',');
  start.Program = trim(text.substr(0, first));
  if (first == std::string_view::npos) return start;
  const std::string rest = trim(text.substr(first + 1, kStartPartLimit));
  const std::size_t second = rest.find(',');
  std::string parameters = rest.substr(0, second);
  // A folder needs at least two characters after the comma; with less, Folder stays empty.
  if (second != std::string::npos && rest.size() - second - 1 >= 2)
    start.Folder = trim(std::string_view(rest).substr(second + 1, kStartPartLimit));
  start.Arguments = SplitParameters(trim(parameters));
  return start;
}

std::vector<std::string> SplitParameters(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  bool inQuotes = false;
  // Tells an argument that is empty from none at all: a "b c" "" yields three arguments, the last
  // one empty, while repeated blanks yield nothing. A quote left open runs to the end of the text.
  bool any = false;
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
      any = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (any) out.push_back(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any) out.push_back(current);
  return out;
}

bool IsPlayableSound(const std::string& file) {
  if (file.empty()) return false;
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::error_code ec;
  // The extension is tested first, so other files cause no disk access. The error code overload
  // returns false on a failed query instead of throwing.
  return ext == ".WAV" && std::filesystem::is_regular_file(file, ec);
}

}  // namespace visu
