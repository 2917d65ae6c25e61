/*
 * Carries out the update the user chose and reports the result as one outcome value.
 * RunProductUpdate prepares the download folder, settles what to fetch, and then either starts the
 * line's package or replaces table files. Each file arrives together with its ".sig" and is
 * verified before use. The package branch always returns, so the tables are handled only when the
 * product box is not ticked.
 */
#include "updaters/core/ProductUpdate.h"

#include <filesystem>
#include <vector>

#include "updaters/core/GenericPage.h"
#include "updaters/core/Installer.h"
#include "updaters/core/UpdaterSettings.h"

namespace updaters {

namespace {

constexpr const char* kDownloadFailed = "Fehler beim Download";
constexpr const char* kNoRights =
    "Sie haben nicht die nötigen Rechte um in das Programmverzeichnis zu schreiben, bitte melden Sie sich "
    "als Administrator mit den nötigen Rechten an";

ProductUpdateOutcome outcome(ProductUpdateOutcome::Kind kind, std::string message = {}) {
  ProductUpdateOutcome o;
  o.kind = kind;
  o.message = std::move(message);
  return o;
}

// The text depends on whether a key path is set, so the user can tell a missing setting from a bad
// signature.
ProductUpdateOutcome refused(const ProductUpdateRequest& request) {
  return outcome(ProductUpdateOutcome::SignatureRefused, refusedPackageText(!request.publicKey.empty()));
}

// The file and its ".sig" beside it.
bool fetchSigned(HttpTransfer& http, const std::string& url, const std::string& path, int timeoutMs,
                 const HttpTransfer::Progress& progress) {
  // The signature is requested only after the file itself has arrived, and without a progress
  // callback, so progress follows the file alone.
  return http.download(url, path, timeoutMs, progress) &&
         http.download(url + ".sig", path + ".sig", timeoutMs, {});
}

}  // namespace

std::int64_t updateSize(const ProductUpdateRequest& r) {
  // The first operand is widened to 64 bits, so three sizes near 2^31-1 add up without overflow.
  // With both boxes ticked only the program sizes count, as only the package is fetched.
  if (r.product)
    return std::int64_t{r.offer.items[kProduct].size} + r.offer.items[kClient].size +
           r.offer.items[kControl].size;
  if (r.modules) return r.offer.items[kModules].size;
  return 0;
}

std::string updatePackage(const ProductUpdateRequest& r) {
  return r.product ? packageFor(r.offer, r.line.packField) : std::string();
}

ProductUpdateOutcome RunProductUpdate(HttpTransfer& http, const ProductUpdateRequest& r,
                                      const HttpTransfer::Progress& progress,
                                      const std::function<bool()>& stop) {
  const std::string temp = makeDownloadFolder(r.programFolder);
  if (temp.empty()) return outcome(ProductUpdateOutcome::NoRights, kNoRights);
  std::error_code ec;
  // Removes packages left by an earlier run, for all names the page offers. ec keeps a failed
  // removal from throwing, and the result is ignored.
  for (const std::string& name : r.offer.packages)
    if (isPlainFileName(name)) std::filesystem::remove(temp + "/" + name + ".exe", ec);

  const std::string package = updatePackage(r);
  // A ticked product box without a package ends here even when the module box is ticked too. Past
  // the next check, an empty package means tables only.
  if (r.product && package.empty())
    return outcome(ProductUpdateOutcome::NothingOffered,
                   "Das ausgewählte Update wird momentan nicht angeboten");
  if (package.empty() && !r.modules)
    return outcome(ProductUpdateOutcome::NothingOffered, "Kein Eintrag ausgewählt");

  if (!package.empty()) {
    // A package name from the page must not lead out of the download folder.
    if (!isPlainFileName(package)) return outcome(ProductUpdateOutcome::DownloadFailed, kDownloadFailed);
    const std::string path = temp + "/" + package + ".exe";
    if (!fetchSigned(http, r.offer.link + package + ".exe", path, r.timeoutMs, progress))
      return outcome(ProductUpdateOutcome::DownloadFailed, kDownloadFailed);
    if (stop && stop()) return outcome(ProductUpdateOutcome::Stopped);
    // startInstaller verifies again; checking here first lets a bad signature be reported as
    // refused instead of as a failed start.
    if (!verifyDetachedSignature(path, path + ".sig", r.publicKey)) return refused(r);
    if (!startInstaller(path, path + ".sig", r.publicKey))
      return outcome(ProductUpdateOutcome::DownloadFailed, "Das Update-Paket konnte nicht gestartet werden");
    return outcome(ProductUpdateOutcome::PackageStarted);
  }

  std::vector<std::string> tables;
  if (hasOwnTables(r.line)) {
    tables = {moduleTableName(r.line), deviceTableName(r.line)};
  } else {
    // Only tables already in the program folder are renewed; one that is absent there is not
    // added.
    for (const char* name : {"MOD6000.KVR", "DEV6000.KVR", "MOD2000.KVR", "DEV2000.KVR"})
      if (std::filesystem::exists(r.programFolder + name)) tables.push_back(name);
  }
  // Each table is moved into the program folder only once its signature
  // verifies.
  for (const std::string& name : tables) {
    if (stop && stop()) return outcome(ProductUpdateOutcome::Stopped);
    const std::string path = temp + "/" + name;
    if (!fetchSigned(http, r.offer.link + name, path, r.timeoutMs, progress))
      return outcome(ProductUpdateOutcome::DownloadFailed, kDownloadFailed);
    if (!verifyDetachedSignature(path, path + ".sig", r.publicKey)) return refused(r);
    // The download folder lies below the program folder, so this is normally a move within one
    // file system, and it replaces an existing table of that name.
    std::filesystem::rename(path, r.programFolder + name, ec);
    if (ec) return outcome(ProductUpdateOutcome::NoRights, kNoRights);
  }
  return outcome(ProductUpdateOutcome::TablesReplaced);
}

}  // namespace updaters
