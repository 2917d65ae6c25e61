#pragma once
// The folders and security pages of the settings window without widgets:
// the picture, project and paint-program folders, and the access data of
// the apps, the SMS service and the VPN service.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace shell {

// The texts of the three folder edits.
struct FolderEdits {
  std::string bitmaps, projects, paint;
};
FolderEdits folderEdits(const model::TEinstData& e);

// A folder edit as stored: with a trailing '/', its case kept; a blank
// edit is "not set" (empty), which the settings reader takes as its
// default folder.
std::string storedFolder(const std::string& edit);

// SaveDirectories: the folders and the folders in use (the defaults of
// the program folder for those not set), then WriteConnectionRegistry.
void SaveDirectories(model::Project& p, const FolderEdits& edits);

// The app user and password are stored joined by this character.
inline constexpr char kAppUserSeparator = '\x7F';

// The texts of the security page; vpnServer is the index into
// vpnServers() (-1: none).
struct SecurityEdits {
  std::string appUser, appPassword, smsCode, vpnToken, vpnSubdomain;
  int vpnServer = -1;
};
// coVPNServer's one entry: the domain of the remote-access service (the
// setting "VPNDOMAIN" of k-varenta\INITALL).
std::vector<std::string> vpnServers();

// Showing the page.
SecurityEdits securityEdits(const model::TEinstData& e);
// Leaving it: user + separator + password when both are given, else the
// user alone; with no server chosen the stored one stays. Marks the
// project changed when a value changed.
void storeSecurity(model::Project& p, const SecurityEdits& edits);

}  // namespace shell
