/*
 * Moves the values of the folders and security pages between the edits and the project's settings.
 * folderEdits and securityEdits fill the pages, SaveDirectories and storeSecurity take them back.
 * Folders are brought into one form and written to the registry at once, while a security value
 * only marks the project as changed when it differs.
 */
#include "configurator/shell/core/FoldersPage.h"

#include "configurator/model/MachineSettings.h"
#include "configurator/model/TextHelpers.h"
#include "platform/SettingsStore.h"

namespace shell {

namespace {

constexpr const char* kDefaultVpnDomain = "vpn.velmorandi.de";

bool sameText(const std::string& a, const std::string& b) {
  return model::UpperText(a) == model::UpperText(b);
}

}  // namespace

FolderEdits folderEdits(const model::TEinstData& e) {
  return {e.SysLibBMP, e.SysLibDAT, e.PaintPath};
}

std::string storedFolder(const std::string& edit) {
  // The blank test also keeps back() below from being called on an empty string. "/a" becomes
  // "/a/", and "/a/" stays as it is.
  if (model::TrimBlanks(edit).empty()) return {};
  return edit.back() == '/' ? edit : edit + '/';
}

void SaveDirectories(model::Project& p, const FolderEdits& edits) {
  model::TEinstData& e = p.Einst;
  e.SysLibBMP = storedFolder(edits.bitmaps);
  p.BitmapFolder = e.SysLibBMP.empty() ? p.ProgramFolder + "BMP" : e.SysLibBMP;
  e.SysLibDAT = storedFolder(edits.projects);
  // Taken from the folder just stored, so SysLibDAT must be set before. The registry is written
  // last, when all folders have their new values.
  p.DataFolder = model::ProjectsFolder(e.SysLibDAT);
  e.PaintPath = storedFolder(edits.paint);
  model::WriteConnectionRegistry(p);
}

std::vector<std::string> vpnServers() {
  platform::SettingsStore s("k-varenta\\INITALL");
  return {s.readString("VPNDOMAIN", kDefaultVpnDomain)};
}

SecurityEdits securityEdits(const model::TEinstData& e) {
  SecurityEdits s;
  const std::size_t sep = e.AppUserPassw.find(kAppUserSeparator);
  // Without a separator sep is npos and substr returns the whole text: a user without a password.
  s.appUser = e.AppUserPassw.substr(0, sep);
  // Split plainly: quotes in a password are its own characters.
  if (sep != std::string::npos) {
    const std::size_t end = e.AppUserPassw.find(kAppUserSeparator, sep + 1);
    // The password ends at a second separator, if there is one; anything behind it is left out.
    s.appPassword = e.AppUserPassw.substr(sep + 1, end == std::string::npos ? end : end - sep - 1);
  }
  s.smsCode = e.SMSCode;
  s.vpnToken = e.VPNToken;
  s.vpnSubdomain = e.VPNSubdomain;
  const std::vector<std::string> servers = vpnServers();
  // A stored server that is not in the list leaves the index at -1, and storeSecurity then keeps
  // it.
  for (std::size_t i = 0; i < servers.size(); ++i)
    if (sameText(servers[i], e.VPNServer)) s.vpnServer = static_cast<int>(i);
  return s;
}

void storeSecurity(model::Project& p, const SecurityEdits& s) {
  model::TEinstData& e = p.Einst;
  // The copy from before the edits shows whether a value really changed; leaving the page
  // untouched should not ask for a save.
  const model::TEinstData before = e;
  e.AppUserPassw = !s.appUser.empty() && !s.appPassword.empty()
                       ? s.appUser + kAppUserSeparator + s.appPassword
                       : s.appUser;
  e.SMSCode = s.smsCode;
  e.VPNToken = s.vpnToken;
  e.VPNSubdomain = s.vpnSubdomain;
  const std::vector<std::string> servers = vpnServers();
  if (s.vpnServer >= 0 && s.vpnServer < static_cast<int>(servers.size()))
    e.VPNServer = servers[static_cast<std::size_t>(s.vpnServer)];
  // The comparison is exact, but securityEdits finds the server regardless of case. A stored
  // server differing only in case is therefore replaced by the list's spelling and marks the
  // project changed.
  if (e.AppUserPassw != before.AppUserPassw || e.SMSCode != before.SMSCode || e.VPNToken != before.VPNToken ||
      e.VPNSubdomain != before.VPNSubdomain || e.VPNServer != before.VPNServer)
    p.markChanged();
}

}  // namespace shell
