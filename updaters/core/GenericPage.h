#pragma once
// The generic updater's information page ("!>"-ended markers) and its texts
// in German or English.
#include <cstdint>
#include <string>

namespace updaters {

struct GenericPage {
  std::string caption;                    // WCAPTION
  std::string info;                       // INFO
  std::string programName;                // PGMNAME
  std::string regRoot, regKey, regValue;  // REGROOT, REGKEY, REGVAL
  std::string version;                    // VERSION
  std::string sizeText;                   // SHOWSIZE
  std::int32_t size = 0;                  // SIZE
  std::string link;                       // ULINK
  std::string file;                       // UFILE
};

GenericPage readGenericPage(const std::string& page);

// A name from the server that may become a file in the download folder:
// not empty, no folder part, not "." or "..".
bool isPlainFileName(const std::string& name);

struct GenericTexts {
  const char* updateButton;
  const char* cancelButton;
  const char* currentVersion;
  const char* availableVersion;
  const char* size;
  const char* success;
  const char* noConnectionPanel;
  const char* noConnection;    // Err_NoInternetConURL
  const char* downloadError;   // ErrDownload
  const char* noRights;        // Err_NoRights
  const char* endProgramAuto;  // LangMsg_EndPgmAuto
  const char* endPrograms;     // LangMsg_EndPgm
  const char* fetching;        // while the information page is fetched
};

// German when the locale's three-letter language abbreviation begins with
// "DE" (case-insensitive), else English. UTF-8 texts.
bool isGermanLanguage(const std::string& threeLetterLanguage);
const GenericTexts& genericTexts(bool german);

}  // namespace updaters
