#pragma once
// The FS20 and EnOcean switch sensor dialog's rules without widgets: the
// key grid's heading and rows by the shown channel's value type and the
// key assignment, the key assignment carried into every channel, the
// address cells in FS20 notation and their way back into the devices, and
// the channel's fields saved.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

// "Tastenbelegung": 0 "Auto (nach Empfang)", 1 key pairs, 2 single keys.
enum KeyAssignment { kKeysAuto = 0, kKeyPairs = 1, kSingleKeys = 2 };

struct KeyGridRows {
  std::string heading;  // column 0
  int rows = 1;         // the heading row included
};
// The grid's rows for `keys` keys; every channel of the module gets Used
// true when its row is shown (row i + 1 for channel i), else false.
KeyGridRows SetUpKeyRows(model::TPSModul& module, const std::string& valueType, int keys, int assignment);

// The key assignment 1 or 2 into every channel: object and device DevCode
// 2 or 1, ObjTyp "Schalter" or "Taster2", AllVal 0 or 3, and TypInfo and
// TypInfoB from the type tables when they hold the type. 0 changes nothing.
void ApplyKeyAssignment(model::Project& p, model::TPSModul& module, int assignment);

// The address cell of a channel: FS20 devices in FS20 notation, EnOcean
// devices as stored.
bool IsEnOceanDevice(const model::TDevice& dev);
std::string ShownSensorAddress(const model::TDevice& dev);
// The device's AdrS for a cell text: FS20 notation back to six hex digits,
// EnOcean as it stands. An empty address stays empty: a cell that reads
// as "000000" leaves an empty AdrS empty.
std::string StoredSensorAddress(const model::TDevice& dev, const std::string& cell);

// The shown channel's fields.
struct SensorChannelView {
  std::string objNam, objDescr, location, address;  // address: the cell text
  std::vector<std::string> note;
};
// SaveChannel: object name (carried into every reference; a blank one
// gets mrkObjNam back), description, the device's name, description,
// location and address, the note. When TypInfoB is set TypInfo is built
// from its type.
void SaveSensorChannel(model::Project& p, model::TPSModul& module, int devIdx, const SensorChannelView& view,
                       const std::string& mrkObjNam, bool storeAddress);

}  // namespace hardware
