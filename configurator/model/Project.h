#pragma once
// The whole project in memory with the program-wide lists, default looks,
// flags and texts; one instance for the program run.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "configurator/model/ProjectListener.h"
#include "configurator/model/Records.h"
#include "configurator/model/StringList.h"
#include "platform/UserPort.h"

namespace model {

struct TTypStrRec {
  std::string s;
  std::string TypeCode;
};

struct TZustInfoRec {
  std::string Typ, AccessKey;
  int ZArt = 0, TypID = 0;
  std::uint32_t Typmaske = 0;
  std::string ResName, BMPBez;
};

// Element kinds with a default look, in the order of the global data file.
enum class LookKind { Text, ObjectFrame, Gauge, Slider, Dimmer, Blinds, RoomThermostat, Button, Count };

class Project {
 public:
  // InitGlobalDefaults.
  Project();
  // FreeProjectData.
  ~Project();
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  StringList<TPSObj> ObjList;                               // owns
  StringList<TDevice> DevList;                              // refers; devices belong to their module
  StringList<TPSModul> ModulList;                           // owns
  StringList<TViewInfo> ViewList;                           // owns
  StringList<THdwInterface> HdwIfList;                      // owns
  StringList<THdwInterface> FhzIfList;                      // owns
  StringList<TUserData> UserList;                           // owns
  StringList<TStrObj> TypDefList, TypDefBList, TypStdList;  // own
  StringList<TModulType> ModTypeList;                       // refers
  StringList<TStrObj> UsrBMPList;                           // owns
  std::vector<std::string> AnwSimList, MakroTimeList, SysMsgList, GroupList, WeekdayList;
  std::vector<std::string> DebugList;  // the settings window's debug list

  std::string CurrentProjectName, CurrentProjectFile, CurrentProgramFile;
  bool ProjectChanged = false, ProjectCompiled = false;
  // Set with every change and cleared by a backup, so an unchanged project
  // writes no second backup.
  bool ChangedSinceBackup = false;
  // The project in memory came from a damaged read (a failed checksum,
  // lines that failed, a refused file left as the current one). Saving it
  // over its own file asks first and moves no backup; ClearProject ends it.
  bool LoadedDamaged = false;
  // The global data file was refused or read in part (a plain file lacking
  // sections): replacing it asks first and keeps the old file beside it.
  bool GlobalDataNotWhole = false;
  bool ScrambleProjects = true;
  std::string ProgramFolder, DataFolder, BitmapFolder;
  PPSObj PresenceSimObj = nullptr;
  std::string SystemList;
  bool HomeMaticSystemOn = false, FhzSystemOn = false;
  std::vector<TTypStrRec> TypStrRecs;
  std::vector<TZustInfoRec> ZustInfoRecs;
  int FhzLanIfCount = 0, FhzOtherIfCount = 0;
  std::array<int, 6> ModuleSystemCounts{};  // 6000, 20000, 2000, 14000, 5000, 5100
  std::string SysDevsSummary;
  std::vector<TModuleRec> ModuleCatalog;
  std::string ProjectFileVersion;
  int NewerFileRefusals = 0;
  int LastAutoSaveSlot = -1;
  bool FirstProgramRun = false;
  std::string ChangedRelease;
  bool GatewayBoxFocused = false;

  TEinstData Einst;
  TProjectData ProjectData;
  TMailData MailData;
  TAstroData Astro;
  std::array<DefaultLook, static_cast<int>(LookKind::Count)> Looks;
  DefaultLook& look(LookKind k) { return Looks[static_cast<int>(k)]; }
  const DefaultLook& look(LookKind k) const { return Looks[static_cast<int>(k)]; }

  // Messages, questions and inputs of the model's operations.
  platform::UserPort& prompt() { return *prompt_; }
  void setPrompt(platform::UserPort* p) { prompt_ = p ? p : &defaultPrompt_; }

  void markChanged() {
    ProjectChanged = true;
    ChangedSinceBackup = true;
  }

  // Listeners are told of every entry added to or removed from the lists
  // of ProjectList and of the changes the operations report. The project
  // outlives its listeners; a listener is told nothing while the project
  // goes away.
  void addListener(ProjectListener* listener);
  void removeListener(ProjectListener* listener);
  // Reports an entry changed in place (name or record).
  void reportChanged(ProjectList list, std::size_t index);
  void reportChanged(const TPSObj& obj);
  void reportChanged(const TDevice& dev);
  void reportChanged(const TPSModul& mod);
  void reportChanged(const TViewInfo& view);
  void reportChanged(const TUserData& user);

  // While one exists, single changes go unreported; the last one to end
  // reports one reset. Loads and clears of the whole project use it.
  class ResetScope {
   public:
    explicit ResetScope(Project& p);
    ~ResetScope();
    ResetScope(const ResetScope&) = delete;
    ResetScope& operator=(const ResetScope&) = delete;

   private:
    Project& p_;
  };

 private:
  // Without a window: messages go nowhere, questions are answered "Ja",
  // inputs are confirmed as given.
  struct UnattendedPort : platform::UserPort {
    void message(Kind, const std::string&) override {}
    bool askYesNo(const std::string&) override { return true; }
    bool askYesNoDefaultNo(const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&) override { return Answer::Yes; }
    bool input(const std::string&, const std::string&, std::string&, int, int) override { return true; }
    void wait(int) override {}
    bool waitUntil(const std::function<bool()>& done, int, int) override { return done(); }
  };
  UnattendedPort defaultPrompt_;
  platform::UserPort* prompt_ = &defaultPrompt_;
  class Watcher final : public ListWatcher {
   public:
    explicit Watcher(Project& p) : p_(p) {}
    void entriesAdded(int list, std::size_t first, std::size_t count) override;
    void entriesRemoving(int list, std::size_t first, std::size_t count) override;

   private:
    Project& p_;
  };
  template <class F>
  void tell(F&& f);

  std::vector<ProjectListener*> listeners_;
  Watcher watcher_{*this};
  int resetDepth_ = 0;
};

// NameDelimiters: characters that end a name inside a statement line.
bool isNameDelimiter(unsigned char c);

}  // namespace model
