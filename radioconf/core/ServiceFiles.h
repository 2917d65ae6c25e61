#pragma once
// The BidCoS service's files in "BidCoS-Service" under the common
// application-data folder: loading and saving "bidcos.conf" (which holds
// AES keys, so it and its save copy are private to the user) and creating
// "ids" when it is missing.
#include <string>

#include "radioconf/core/ServiceConfig.h"

namespace radioconf {

struct ServicePaths {
  std::string folder;  // with a trailing '/'
  std::string conf;    // bidcos.conf
  std::string save;    // bidcos.conf_save, the previous configuration
  std::string ids;

  // programDataPath with a trailing '/'.
  static ServicePaths under(const std::string& programDataPath);
};

enum class LoadStatus {
  Loaded,
  Missing,     // no file: start empty, a save creates it
  Unreadable,  // there but not readable: it must not be overwritten
};
LoadStatus loadServiceConfig(const ServicePaths& paths, ServiceConfig& config);

// Keeps the current file as the save copy, then replaces it atomically with
// the new configuration, then creates "ids" when missing. false (nothing
// replaced) when the copy or the new file cannot be written or a value is
// not storable.
bool saveServiceConfig(const ServicePaths& paths, const ServiceConfig& config, std::string* error = nullptr);

inline constexpr const char* kIdsLine = "BidCoS-Address = 4321";
// Creates "ids" with its one line unless it exists; never changes an
// existing file. false when it had to be created and could not be.
bool createIdsIfMissing(const ServicePaths& paths);

}  // namespace radioconf
