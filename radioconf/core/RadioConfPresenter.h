#pragma once
// The state of RadioConf's window without widgets: the configuration, the
// selected interface, the values its edit panel shows, the view and edit
// states and the operations behind the controls. The window shows what
// this holds and forwards the user's acts; messages and questions go to
// the user port. Texts are Windows-1252.
#include <optional>
#include <string>

#include "platform/UserPort.h"
#include "radioconf/core/ServiceConfig.h"
#include "radioconf/core/ServiceFiles.h"

namespace radioconf {

class RadioConfPresenter {
 public:
  explicit RadioConfPresenter(platform::UserPort& port, InterfaceList::Less less = {});

  // Reads "BidCoS-Service/bidcos.conf" under programDataPath (with a
  // trailing '/'): the log level and the list; the first entry is selected
  // and shown. A missing or unreadable file is reported, and the list stays
  // empty with the default level ("Fehler").
  void start(const std::string& programDataPath);

  const ServiceConfig& config() const { return config_; }
  const ServicePaths& paths() const { return paths_; }
  const std::string& programDataPath() const { return programDataPath_; }
  // The log folder the file names, or empty when it names none.
  std::string logFolderText() const;
  // The entry of the log-level list shown and written (-1: none).
  int logLevelIndex() const { return config_.logLevelIndex; }
  void chooseLogLevel(int index) { config_.logLevelIndex = index; }

  // The selected entry of the list; -1 while none is (a new interface).
  int selected() const { return selected_; }
  // An interface is being edited (only "Speichern" and "Abbrechen" work).
  bool editing() const { return editing_; }

  // The values the panel is to show since it last took them; none when
  // the panel keeps what it holds.
  std::optional<InterfaceObj> takePanel();

  // The user picks an entry of the list: it is selected and shown. Ignored
  // while an interface is edited.
  void select(int row);
  // The user enters a field of the panel.
  void beginEdit();
  // "Neu": the panel's description, serial number, address and key are
  // emptied (type and key flag stay as panelNow has them), no entry is
  // selected, and the edit begins.
  void newInterface(const InterfaceObj& panelNow);
  // "Speichern": the panel's values replace the selected interface, or are
  // added as a new one which is then selected. false (still editing) with
  // a message when a value cannot be stored.
  bool save(const InterfaceObj& panel);
  // "Abbrechen": the selected entry (the first when none is) is shown
  // again, or the panel emptied when the list is empty.
  void cancel(const InterfaceObj& panelNow);
  // "Löschen": the selected entry goes without a question; the first
  // remaining one is selected and shown.
  void remove();

  // "Beenden und Konfigurationsdatei speichern": writes the file (after a
  // warning when the listen port is not the standard one). false, with a
  // message, when the file must not or could not be replaced.
  bool saveAndEnd();
  // "Beenden ohne speichern": true when the program may end; while an
  // interface is edited the user is asked first.
  bool mayEndWithoutSaving();

 private:
  void show(const InterfaceObj& item) { panel_ = item; }

  platform::UserPort& port_;
  ServiceConfig config_;
  ServicePaths paths_;
  std::string programDataPath_;
  bool readRefused_ = false;  // the file is there but could not be read
  int selected_ = -1;
  bool editing_ = false;
  std::optional<InterfaceObj> panel_;
};

// The messages, as the window shows them.
inline constexpr const char* kNotFoundText = "Datei bidcos.conf nicht gefunden";
inline constexpr const char* kNotReadableText = "Datei bidcos.conf konnte nicht gelesen werden";
inline constexpr const char* kCannotOverwriteText =
    "Datei bidcos.conf konnte nicht \xFC"
    "berschrieben werden";
inline constexpr const char* kNotStandardPortText =
    "Listenport ist nicht 2001 - das ist nicht die Standardeinstellung, bitte pr\xFC"
    "fen";
inline constexpr const char* kDiscardEditText =
    "Das ge\xE4nderte Interface ist nicht gespeichert. Programm trotzdem ohne Speichern beenden?";

}  // namespace radioconf
