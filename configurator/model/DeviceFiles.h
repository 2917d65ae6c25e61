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
bool ApplyDeviceLine(Project& p, TDevice& device, const std::string& line);

}  // namespace model
