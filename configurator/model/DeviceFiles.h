#pragma once
// Device definition files: one scrambled line per device type, one block
// per channel, filling a device and its bound object.
#include <string>
#include <string_view>

#include "configurator/model/Project.h"

namespace model {

std::string DeviceFileName(int sysId);
// The first data line whose text before its first ";" is the key; empty
// with an error message when the file is missing or has no valid header.
std::string FindDeviceFileLine(Project& p, std::string_view fileName, std::string_view key);
std::string FindDeviceLineInBytes(Project& p, std::string_view bytes, std::string_view key);
// Fills the device and its bound object from its type's line and channel
// block. false (nothing changed) when the device has no object, the file no
// line for its type or the line no block for its channel.
bool ApplyDeviceFileDef(Project& p, TDevice& device);

// How the fields of a definition line are applied: Block re-applies a
// channel's kind block (ApplyDeviceLine); Import keeps what the central or
// an earlier import set (hardware kind, value code, value key, a set device
// code) and needs the config field; Manual writes every field of a module
// taken from the catalogue.
enum class DeviceLineVariant { Block, Import, Manual };
// Fields 3 to 16 of the ";" line f (field 1 the key, field 2 unused)
// applied to the device and its object. false when the device has no
// object, or for Import when field 6 is empty (what came before stays).
bool ApplyDeviceFields(Project& p, TDevice& device, const std::string& f, DeviceLineVariant variant);
// The values of the shared block "{<kind>&" up to its "}" (or the next
// ";"), without a trailing "]"; found false when the line has none.
std::string SharedBlockValues(std::string_view line, char kind, bool& found);
// key + ";" + second + ";" + values with their "," turned into ";".
std::string SegmentToLine(std::string_view key, std::string_view second, std::string_view values);
// The state pictures by access key, else by the type of the type code; the
// state text and type follow from the pictures' type.
void SetPictureFromKey(Project& p, TPSObj& obj, std::string_view pictureKey, std::string_view typeCode);
// "0", "0." + format zeros (1 to 8), "0." (9 and more).
std::string StartValueForFormat(int format);
bool ApplyDeviceLine(Project& p, TDevice& device, const std::string& line);

}  // namespace model
