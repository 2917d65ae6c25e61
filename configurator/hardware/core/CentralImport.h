#pragma once
// The module manager's import of the hardware taught in at the central
// unit and its gateways: the device list through the library, one module
// per device record with one device and object per channel, the channel
// records' details from their definition lines, and the names given on the
// central.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "configurator/hardware/core/CentralQueries.h"
#include "configurator/hardware/core/CommLib.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/ServiceNames.h"
#include "configurator/model/Project.h"
#include "platform/ServiceManager.h"

namespace hardware {

class ProjectIndex;

inline constexpr const char* kBidCosStartFailed = "Fehler beim Starten des BidCoS-Services";
inline constexpr const char* kMemoryOverflow =
    "Speicher\xFC"
    "berlauf";
inline constexpr const char* kNameListFile = "DevicesFromCent.txt";
inline constexpr const char* kAssumedTypesIntro =
    "Diese Modultypen der Zentrale sind nicht bekannt und wurden als \xE4hnliche Typen angelegt:";

inline constexpr int kFirstListBuffer = 896000;
inline constexpr int kListLimit = 32000000;

// The central's name list, looked up as "@" + address + "=" (devices) or
// "&" + address + "=" (channels) up to the next ";": an index built once,
// a sorted table of positions in the text.
class NameList {
 public:
  void assign(std::string text);
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }
  // The first occurrence's value, as a search for mark + key + "=" finds it.
  std::string lookup(char mark, std::string_view key) const;

 private:
  struct Entry {
    std::uint32_t key, keyLength, value, valueLength;  // positions in text_
  };
  std::string_view keyOf(const Entry& e) const { return std::string_view(text_).substr(e.key, e.keyLength); }

  std::string text_;
  std::vector<Entry> entries_;  // by key; of equal keys the first occurrence
};

// The state of the window's check boxes.
struct ImportOptions {
  bool importVirtual = false;  // "auch virtuelle Module importieren (von CCU)"
  bool noNames = false;        // "Namen nicht importieren"
  bool keepNameList = false;   // its caption begins with "*"
};

class CentralImport {
 public:
  CentralImport(model::Project& p, ModuleBuilder& builder, CommLib& lib, CentralQueries& queries)
      : p_(p), builder_(builder), lib_(lib), queries_(queries) {}
  ~CentralImport();
  CentralImport(const CentralImport&) = delete;
  CentralImport& operator=(const CentralImport&) = delete;

  // The check boxes (the buttons set them).
  ImportOptions options;
  // The BidCoS service of this PC (none: not looked at).
  platform::ServiceManager* services = nullptr;
  // The light import of a Hue (500) or Lightify (600) gateway (none: not
  // imported).
  std::function<void(int iType, int interfaceIdx)> importLights;

  // The two buttons; chosen: the gateway's index in HdwIfList, -1 for none.
  void GetCentDevBtClick(int chosen, const ImportOptions& options);
  void GetAllInterfDevBtClick(const ImportOptions& options);

  void ImportCentDeviceList(int interfaceIdx, int port, bool quiet);
  // 1 made, 0 known already, -1 no usable module-type record.
  int CreateModuleFromCentDevice(const std::string& ip, int interfaceIdx, int port,
                                 const std::string& record);
  bool ImportCentDeviceByDevFile(const std::string& ip, int interfaceIdx, int port, const std::string& record,
                                 const std::string& prefix);
  model::TPSModul* FindModuleByAddress(std::string_view address) const;

  // The current import's name list (also in the builder).
  const NameList& names() const { return names_; }
  // The types the table knew only by a shorter name: received, assumed.
  const std::vector<std::pair<std::string, std::string>>& assumedTypes() const { return assumed_; }

 private:
  void begin();
  // One HomeMatic gateway as both buttons do it.
  void importGateway(int idx, bool trace);
  void fetchNames(int idx, bool trace);
  void finish();
  void makeChannels(model::TPSModul& m, const model::TModuleRec& rec, const std::string& record,
                    const std::string& ip, int port);
  model::TPSObj* addChannel(model::TPSModul& m, const std::string& name, const std::string& address);

  model::Project& p_;
  ModuleBuilder& builder_;
  CommLib& lib_;
  CentralQueries& queries_;
  NameList names_;
  ProjectIndex* index_ = nullptr;  // while a list is imported
  std::vector<std::pair<std::string, std::string>> assumed_;
};

}  // namespace hardware
