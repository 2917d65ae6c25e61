/*
 * Reads the fields of an update page from its markers, vets a file name taken from a server, and
 * picks the German or English texts. The three jobs share no state; a caller can pass the result
 * of isGermanLanguage() to genericTexts().
 */
#include "updaters/core/GenericPage.h"

#include "updaters/core/UpdateMarker.h"

namespace updaters {

GenericPage readGenericPage(const std::string& page) {
  // One lambda fixes the page and the marker ending, so the lookups below differ in the key alone.
  auto value = [&page](const char* key) { return ExtractUpdateMarker(page, key, MarkerEnd::BangBracket); };
  GenericPage g;
  g.caption = value("WCAPTION");
  g.info = value("INFO");
  g.programName = value("PGMNAME");
  g.regRoot = value("REGROOT");
  g.regKey = value("REGKEY");
  g.regValue = value("REGVAL");
  g.version = value("VERSION");
  g.sizeText = value("SHOWSIZE");
  // SIZE is turned into a number, while SHOWSIZE above stays text as the page gives it.
  g.size = sizeValue(value("SIZE"));
  g.link = value("ULINK");
  g.file = value("UFILE");
  return g;
}

bool isPlainFileName(const std::string& name) {
  // The length 3 is needed: without it the string would end at the NUL, and a name with an
  // embedded NUL would pass. "setup.exe" is accepted; "a/b", "a\b" and ".." are not.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

bool isGermanLanguage(const std::string& lang) {
  // The length is tested before the letters are read, so "" and "D" answer false. "DEU" and "de"
  // both match, since the rest is ignored.
  return lang.size() >= 2 && (lang[0] == 'd' || lang[0] == 'D') && (lang[1] == 'e' || lang[1] == 'E');
}

const GenericTexts& genericTexts(bool german) {
  // Entries are matched to the fields of GenericTexts by position, so both tables must keep that
  // order. Neighbouring literals without a comma form one entry; a stray comma would shift the
  // texts behind it.
  static const GenericTexts de = {
      "Update starten",
      "Abbrechen",
      "aktuelle Version",
      "verfügbare Version",
      "Grössse ",
      "Download erfolgreich abgeschlossen",
      "Da keine Verbindung zum Internet besteht, ist ein automatischer Update nicht mögllich. Auf folgender "
      "Internetseite finden Sie Downloaddateien zum manuellen Update: ",
      "Keine Verbindung zum Internet oder ungültige URL",
      "Fehler beim Download",
      "Sie haben nicht die nötigen Rechte um in das Programmverzeichnis zu schreiben, bitte fragen Sie den "
      "System-Administrator",
      "Das aktuelle Programm wird jetzt automatisch beendet, bitte beenden Sie auch alle anderen laufenden "
      "Programme dieser Anwendung bevor Sie fortfahren.",
      "Bitte beenden Sie alle laufenden Programme dieser Anwendung bevor Sie fortfahren.",
      "Die Update-Informationen werden abgerufen …",
  };
  static const GenericTexts en = {
      "Start update",
      "Cancel",
      "Current version",
      "Available version",
      "Size",
      "Download successful",
      "No automatically update possible because no internet connection was found.Please download the files "
      "for "
      "manually update from this page:",
      "No connection to internet or invalid URL",
      "Fehler beim Download",
      "You have no rights to write to program path, please aks the administrator",
      "The current program will be finished now, if other programs of this application are running please "
      "close "
      "them.",
      "Please close all programs of this application now.",
      "Fetching the update information …",
  };
  // Both tables are static, so the reference and its pointers stay valid after the call.
  return german ? de : en;
}

}  // namespace updaters
