/*
 * Loads the client's settings from several stores into one struct and writes four of those stores
 * back. The order in LoadSettings matters because later stores override or depend on earlier ones:
 * the configurator decides whose picture folder counts, and the counter and list flag from
 * STARTVAL decide whether CONNECT's last connection is read. SaveSettings repeats the folder rule,
 * but takes the connection count and the current connection from its context, not from the struct.
 */
#include "visuclient/core/ClientSettings.h"

#include <sys/stat.h>

#include "platform/SettingsStore.h"

namespace visu {

namespace {

using platform::SettingsStore;

constexpr const char* kInit = "Panorel\\INIT";
constexpr const char* kConnect = "Panorel\\CONNECT";
constexpr const char* kStartVal = "Panorel\\STARTVAL";
constexpr const char* kSpeech = "Panorel\\SPEECH";
constexpr const char* kOlderConnection = "Tessavin\\CONNECTION";
// The configuration program writes k-varenta; the other name is older.
constexpr const char* kConfiguratorKeys[] = {"k-varenta\\INITALL", "OrvantiumTK\\INITALL"};

// Looks for the regular file behind the key, so LoadSettings can tell a store that was never saved
// from one that merely lacks a value.
bool exists(const SettingsStore& key) {
  struct stat st {};
  return key.valid() && ::stat(key.filePath().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int readInt(const SettingsStore& key, const char* name, int def) {
  return static_cast<int>(key.readInteger(name, def));
}

// Leaves the field alone when the value is missing, so whatever the caller put there before acts
// as the default.
void readBoolIfPresent(const SettingsStore& key, const char* name, bool& field) {
  if (key.contains(name)) field = key.readBool(name, field);
}

}  // namespace

void LoadSettings(ClientSettings& s) {
  TConfig& c = s.Config;
  s.ConfiguratorFound = false;
  s.LastConnection.clear();

  // These values last only if CONNECT does not exist; otherwise address and port are both
  // overwritten further down.
  SettingsStore older(kOlderConnection);
  if (exists(older)) {
    c.IPAdrCent = older.readString("EXECIP", c.IPAdrCent);
    c.IPPortCent = readInt(older, "EXECP", 2110);
  }

  for (const char* path : kConfiguratorKeys) {
    SettingsStore configurator(path);
    if (!exists(configurator)) continue;
    s.ConfiguratorFound = true;
    c.DirBMP = configurator.readString("DIRBMP", "");
    break;
  }

  // Cleared first because readBoolIfPresent would let old values stand on a repeated load.
  // MainActDblClick is not in this list and keeps its value when MAINACTDBL is missing.
  c.ShowAll = c.OpenFullScreen = c.FullScreenNoCursor = c.DeactivateHints = c.ViewOnTop = false;
  c.OnlyOneWin = c.NoBitmapLock = c.DisableSpeech = c.ShowAllObjects = c.ConListEnabled = false;
  SettingsStore startVal(kStartVal);
  if (exists(startVal)) {
    // Must be read before DIRBMP, whose condition uses it.
    readBoolIfPresent(startVal, "NOBMLOCK", c.NoBitmapLock);
    // With a configurator folder "A" and "B" stored here, the result is "A" while NoBitmapLock is
    // false and "B" once it is true. If nothing is stored here, the folder found so far stays.
    if (!s.ConfiguratorFound || c.NoBitmapLock) c.DirBMP = startVal.readString("DIRBMP", c.DirBMP);
    c.StartView = startVal.readString("STARTVIEW", "");
    readBoolIfPresent(startVal, "SHOWALL", c.ShowAll);
    readBoolIfPresent(startVal, "STARTFULL", c.OpenFullScreen);
    readBoolIfPresent(startVal, "FULLCURS", c.FullScreenNoCursor);
    readBoolIfPresent(startVal, "MHINTS", c.DeactivateHints);
    readBoolIfPresent(startVal, "VIEWONTOP", c.ViewOnTop);
    readBoolIfPresent(startVal, "ONEWINMODE", c.OnlyOneWin);
    readBoolIfPresent(startVal, "NOSPEECH", c.DisableSpeech);
    readBoolIfPresent(startVal, "ALLOBJVIEW", c.ShowAllObjects);
    readBoolIfPresent(startVal, "CONLIST", c.ConListEnabled);
    readBoolIfPresent(startVal, "MAINACTDBL", c.MainActDblClick);
    // Used again below for LASTCON, so STARTVAL has to be read before CONNECT.
    if (startVal.contains("CONNECTCNT")) s.ConnectionCounter = readInt(startVal, "CONNECTCNT", 0);
  } else {
    c.ShowAll = false;
    if (!s.ConfiguratorFound) c.DirBMP.clear();
    c.StartView.clear();
  }

  SettingsStore init(kInit);
  c.AutoTop = c.AutoLeft = 10;
  c.AutoWidth = 640;
  c.AutoHeight = 480;
  s.MainBounds.reset();
  if (exists(init)) {
    c.AutoTop = readInt(init, "AUTOTOP", 10);
    c.AutoLeft = readInt(init, "AUTOLEFT", 10);
    c.AutoWidth = readInt(init, "AUTOWIDTH", 640);
    c.AutoHeight = readInt(init, "AUTOHEIGHT", 480);
    // All four values or none: a partly stored set leaves MainBounds empty instead of giving a
    // window with a width or height of 0.
    if (init.contains("MAINTOP") && init.contains("MAINLEFT") && init.contains("MAINWIDTH") &&
        init.contains("MAINHEIGHT"))
      s.MainBounds = WindowBounds{readInt(init, "MAINTOP", 0), readInt(init, "MAINLEFT", 0),
                                  readInt(init, "MAINWIDTH", 0), readInt(init, "MAINHEIGHT", 0)};
    // Only a REL that is present and different is rewritten here; a missing one is left for
    // SaveSettings.
    if (init.contains("REL") && init.readString("REL", "") != kReleaseText) {
      init.writeString("REL", kReleaseText);
      init.save();
    }
  }

  SettingsStore connect(kConnect);
  if (exists(connect)) {
    c.AutoConnect = connect.readBool("AUTOCON", false);
    c.IPAdrCent = connect.readString("IPADRC", "");
    c.IPPortCent = readInt(connect, "IPPORTC", 2110);
    c.IPAdrOwn = connect.readString("IPADRO", "");
    c.IPPortOwn = readInt(connect, "IPPORTO", 3100);
    c.CheckAliveConnection = connect.readBool("ALIVECHECK", true);
    // The last connection matters only with a connection list in use: entries were counted at the
    // last save and the list is switched on. Otherwise LastConnection stays empty, as cleared at
    // the start.
    if (s.ConnectionCounter > 0 && c.ConListEnabled && connect.contains("LASTCON"))
      s.LastConnection = connect.readString("LASTCON", "");
  } else {
    // The older key's port stays the first-start port (its default 2110).
    c.AutoConnect = false;
    c.IPPortOwn = 3100;
    c.CheckAliveConnection = true;
  }

  SettingsStore speech(kSpeech);
  // No check for existence is needed here, since each read brings its own default.
  s.Speech.SpeakerIndex = readInt(speech, "SPKIDX", 0);
  s.Speech.Volume = readInt(speech, "VOLUME", 100);
  s.Speech.Rate = readInt(speech, "RATE", 0);
}

bool SaveSettings(const ClientSettings& s, const SaveContext& context) {
  const TConfig& c = s.Config;
  bool ok = true;

  SettingsStore init(kInit);
  init.writeString("REL", kReleaseText);
  init.writeString("DIRPGM", s.ProgramDir);
  init.writeInteger("AUTOTOP", c.AutoTop);
  init.writeInteger("AUTOLEFT", c.AutoLeft);
  init.writeInteger("AUTOWIDTH", c.AutoWidth);
  init.writeInteger("AUTOHEIGHT", c.AutoHeight);
  if (s.MainBounds) {
    init.writeInteger("MAINTOP", s.MainBounds->Top);
    init.writeInteger("MAINLEFT", s.MainBounds->Left);
    init.writeInteger("MAINWIDTH", s.MainBounds->Width);
    init.writeInteger("MAINHEIGHT", s.MainBounds->Height);
  }
  // save() stands on the left so that it runs even after an earlier failure. With the operands
  // swapped, one failed store would keep the later ones from being written.
  ok = init.save() && ok;

  SettingsStore connect(kConnect);
  connect.writeBool("AUTOCON", c.AutoConnect);
  connect.writeString("IPADRO", c.IPAdrOwn);
  connect.writeInteger("IPPORTO", c.IPPortOwn);
  connect.writeString("IPADRC", c.IPAdrCent);
  connect.writeInteger("IPPORTC", c.IPPortCent);
  connect.writeBool("ALIVECHECK", c.CheckAliveConnection);
  // "..." is the label's text for no connection and must not be stored as a name.
  if (context.ConnectionCount > 0 && context.CurrentConnection != "...")
    connect.writeString("LASTCON", context.CurrentConnection);
  ok = connect.save() && ok;

  SettingsStore startVal(kStartVal);
  // The same condition as in LoadSettings. Without it, a folder set by the configurator would be
  // copied into the client's own store and be taken for the user's choice later.
  if (!s.ConfiguratorFound || c.NoBitmapLock) startVal.writeString("DIRBMP", c.DirBMP);
  startVal.writeString("STARTVIEW", c.StartView);
  startVal.writeBool("SHOWALL", c.ShowAll);
  startVal.writeBool("STARTFULL", c.OpenFullScreen);
  startVal.writeBool("FULLCURS", c.FullScreenNoCursor);
  startVal.writeBool("MHINTS", c.DeactivateHints);
  startVal.writeBool("VIEWONTOP", c.ViewOnTop);
  startVal.writeBool("ONEWINMODE", c.OnlyOneWin);
  startVal.writeBool("NOBMLOCK", c.NoBitmapLock);
  startVal.writeBool("NOSPEECH", c.DisableSpeech);
  startVal.writeBool("ALLOBJVIEW", c.ShowAllObjects);
  startVal.writeBool("CONLIST", c.ConListEnabled);
  startVal.writeBool("MAINACTDBL", c.MainActDblClick);
  // Comes from the live list, not from s.ConnectionCounter, which still holds the number read at
  // load. The next load tests it before reading LASTCON.
  startVal.writeInteger("CONNECTCNT", context.ConnectionCount);
  ok = startVal.save() && ok;

  SettingsStore speech(kSpeech);
  speech.writeInteger("SPKIDX", s.Speech.SpeakerIndex);
  speech.writeInteger("VOLUME", s.Speech.Volume);
  speech.writeInteger("RATE", s.Speech.Rate);
  ok = speech.save() && ok;
  return ok;
}

}  // namespace visu
