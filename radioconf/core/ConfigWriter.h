#pragma once
// Writing "bidcos.conf": the fixed header with a default for each empty
// value, then one section per interface in list order.
#include <string>

#include "radioconf/core/ServiceConfig.h"

namespace radioconf {

inline constexpr const char* kStandardListenPort = "2001";

// The file's bytes, lines ended with CR LF. Values must be storable
// (see findUnstorableField).
std::string writeServiceConfig(const ServiceConfig& config);

// The first field entered for an interface that must not be stored: one
// with a line break, or a serial number, IP address or key with an "=".
enum class UnstorableField { None, Description, SerialNo, IPAddress, AESKey };
UnstorableField findUnstorableField(const InterfaceObj& item);
// No value holds a line feed, which would split its line.
bool isStorable(const ServiceConfig& config);

}  // namespace radioconf
