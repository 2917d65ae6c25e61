#pragma once
// The client's settings (Panorel\INIT, CONNECT, STARTVAL, SPEECH, and the
// other programs' keys read only), as the main window reads them at start
// and writes them at exit.
#include <optional>
#include <string>

namespace visu {

inline constexpr const char* kReleaseText = "2.78 / 210514";
inline constexpr const char* kVersionText = "2.78";
inline constexpr const char* kReleaseNumber = "210514";

struct TConfig {
  std::string DirBMP;
  std::string IPAdrCent;
  std::string IPAdrOwn;
  std::string StartView;
  int IPPortCent = 2110;
  int IPPortOwn = 3100;
  int AutoTop = 10;
  int AutoLeft = 10;
  int AutoWidth = 640;
  int AutoHeight = 480;
  bool AutoConnect = false;
  bool ShowAll = false;
  bool OpenFullScreen = false;
  bool FullScreenNoCursor = false;
  bool ViewOnTop = false;
  bool OnlyOneWin = false;
  bool DeactivateHints = false;
  bool CheckAliveConnection = true;
  bool NoBitmapLock = false;
  bool DisableSpeech = false;
  bool ShowAllObjects = false;
  bool ConListEnabled = false;
  bool MainActDblClick = false;
};

struct SpeechSettings {
  int SpeakerIndex = 0;  // SPKIDX
  int Volume = 100;      // 0 to 100
  int Rate = 0;          // -10 to 10
};

struct WindowBounds {
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
};

// Everything the two settings passes read or write besides Config.
struct ClientSettings {
  TConfig Config;
  SpeechSettings Speech;
  std::string ProgramDir;  // DIRPGM, written only
  std::string LastConnection;
  int ConnectionCounter = 0;
  bool ConfiguratorFound = false;
  // The main window's bounds as stored (read), or as they are (written).
  std::optional<WindowBounds> MainBounds;
  // The menu entry "&Bitmaps..." is enabled.
  bool BitmapsEnabled() const { return !ConfiguratorFound || Config.NoBitmapLock; }
};

// Reads every key in the designed order; missing keys and values give the
// defaults. A stored REL of another release is rewritten at once.
void LoadSettings(ClientSettings& s);

// What SaveSettings needs of the main window.
struct SaveContext {
  int ConnectionCount = 0;        // entries of the connection list
  std::string CurrentConnection;  // the text of CurConLb ("..." when none)
};
// Writes INIT, CONNECT, STARTVAL and SPEECH. false when a file could not
// be written.
bool SaveSettings(const ClientSettings& s, const SaveContext& context);

}  // namespace visu
