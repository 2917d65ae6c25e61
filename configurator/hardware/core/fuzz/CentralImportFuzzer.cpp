// The import's readers on arbitrary text: the bytes up to the first 0x01
// are the central's name list (and an HTTP reply and a value description),
// the rest the device list, imported against a small module-type table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "configurator/hardware/core/CentralImport.h"

namespace {

// A CommLib that needs no hardware: every function counts as bound, the device list comes from the
// list member and the other replies are fixed. Serial number, command, interface and gateway calls
// return -1, so the import also runs through its handling of those results.
class TextLib : public hardware::CommLib {
 public:
  std::string list;
  bool bound(const char*) const override { return true; }
  int StartXMLServer(int) override { return 0; }
  void StopXMLServer() override {}
  void SetParentHandle(std::intptr_t, unsigned) override {}
  int GetEventBuffer(std::string& text) override {
    text.clear();
    return 0;
  }
  int InitInterface(const std::string&, const std::string&, const std::string&, int) override { return -1; }
  int ReportValueUsage(const std::string&, const std::string&, int, const std::string&, int) override {
    return 0;
  }
  int DeviceList(hardware::ListText& buffer, int size, int, const std::string&, int) override {
    // A text that does not fit returns its length and leaves the buffer alone. Equality is refused
    // too: 100 bytes need a size of at least 101.
    if (list.size() >= static_cast<std::size_t>(size)) return static_cast<int>(list.size());
    buffer.assign(list);
    return 0;
  }
  int ReadSerialNumber(int, std::string& buffer, const std::string&, int) override {
    // Cleared so that no earlier text remains beside the -1 result.
    buffer.clear();
    return -1;
  }
  int Command(const std::string&, const std::string&, int) override { return -1; }
  int EnoGatewayConfig(const std::string&, const std::string&, int) override { return -1; }
  int GetParamInfo(std::string& method, const std::string&, const std::string&, const std::string&,
                   int) override {
    method = "[METER_TYPE:0]";
    return 0;
  }
};

// Answers every question with yes and refuses text input. waitUntil tests its condition once and
// returns the result, so a run never sleeps here.
struct NoPort : platform::UserPort {
  void message(Kind, const std::string&) override {}
  bool askYesNo(const std::string&) override { return true; }
  Answer askYesNoCancel(const std::string&) override { return Answer::Yes; }
  bool input(const std::string&, const std::string&, std::string&, int, int) override { return false; }
  void wait(int) override {}
  bool waitUntil(const std::function<bool()>& done, int, int) override { return done(); }
};

// Makes one catalogue entry; SysID is the same for all, and types without extra device information
// leave ext empty and spez at 0.
model::TModuleRec rec(const char* type, std::uint32_t id, int channels, const char* ext = "", int spez = 0) {
  model::TModuleRec r;
  r.ModulTyp = type;
  r.ModID = id;
  r.CntDev = channels;
  r.SysID = 6000;
  r.ExtDevInfo = ext;
  r.SpezDevCnt = spez;
  return r;
}

}  // namespace

// Project, port and library are made anew for each input, so no state in them carries over from
// one run to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // "ab", 0x01, "cd" gives the names "ab" and the list "cd". Without the separator, substr takes
  // the whole input as names.
  std::size_t cut = bytes.find('\x01');
  std::string names(bytes.substr(0, cut));
  std::string body;
  (void)hardware::ReadHttpReply(names, true, body);
  (void)hardware::ValueIdAndType(names);

  NoPort port;
  model::Project p;
  // The port is declared before the project, so it outlives the pointer handed over here.
  p.setPrompt(&port);
  // Channel counts range from 1 to 20, and three types carry extra device information, so a device
  // list can reach both plain and extended types.
  p.ModuleCatalog = {rec("HM-A", 6001, 2),
                     rec("HM-D", 6320, 20),
                     rec("HM-S", 6595, 3, "A#0;B#1;C", 3),
                     rec("HM-P", 6660, 12),
                     rec("HM-R", 6521, 1),
                     rec("HM-E", 6884, 16),
                     rec("HM-M", 6901, 1, "{kWh}", 1),
                     rec("HM-Q", 6701, 4),
                     rec("HM-T", 6215, 5, "x{V}#3;y", 2)};
  TextLib lib;
  // The test is needed because npos + 1 wraps to 0, which would hand over the whole input as the
  // device list.
  lib.list = cut == std::string_view::npos ? std::string() : std::string(bytes.substr(cut + 1));
  hardware::ModuleBuilder builder(p);
  hardware::CentralQueries queries(lib, port);
  hardware::CentralImport import(p, builder, lib, queries);
  import.options.importVirtual = true;
  // The name list as the import looks it up.
  import.GetCentDevBtClick(-1, {true, true, false});
  // A separate list filled from the same text, so the look-up runs whatever the import did with
  // its own.
  hardware::NameList list;
  list.assign(names);
  (void)list.lookup('@', "A");
  import.ImportCentDeviceList(-1, 2001, false);
  return 0;
}
