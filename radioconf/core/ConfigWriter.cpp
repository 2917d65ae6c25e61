/*
 * Produces the complete configuration text from a ServiceConfig and offers two checks for values
 * that would break its line format. The text is built afresh, so only what the config holds, plus
 * fixed comments and defaults, appears in it. findUnstorableField names the first bad field of one
 * interface, while isStorable tests the text values of the whole config. The writer itself checks
 * nothing, so the checks belong before it.
 */
#include "radioconf/core/ConfigWriter.h"

namespace radioconf {

namespace {

constexpr std::string_view kEnd = "\r\n";

bool hasLineBreak(const std::string& s) {
  return s.find_first_of("\r\n") != std::string::npos;
}

std::string orDefault(const std::string& value, const char* def) {
  return value.empty() ? def : value;
}

// The limit is the same as in the reader's trim: text that is blank here would be read back as
// empty.
bool blank(const std::string& s) {
  for (unsigned char c : s)
    if (c > ' ') return false;
  return true;
}

}  // namespace

std::string writeServiceConfig(const ServiceConfig& c) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out += text;
    out += kEnd;
  };
  line("# TCP Port for XmlRpc connections");
  line("Listen Port = " + orDefault(c.ListenPort, kStandardListenPort));
  line("");
  line("# Log Level: 1=DEBUG, 2=WARNING, 3=INFO, 4=NOTICE, 5=WARNING, 6=ERROR");
  // The number comes from the index, not from the LogLevel text: index 2 is written as 3. An index
  // of -1 becomes 0, which the reader maps back to -1.
  line("Log Level = " + std::to_string(c.logLevelIndex + 1));
  line("");
  line("# If set to 1 the AES keys are stored in a file. Highly recommended.");
  line("Persist Keys = " + orDefault(c.PersistKeys, "1"));
  line("");
  line("Device Description Dir = " + orDefault(c.DeviceDescriptionDir, "${Bindir}\\devicetypes"));
  line("Device Files Dir = " + orDefault(c.DeviceFilesDir, "${CommonAppData}\\Bidcos-Service\\devices"));
  line("Key File = " + orDefault(c.KeyFile, "${CommonAppData}\\Bidcos-Service\\keys"));
  line("Address File = " + orDefault(c.AddressFile, "${CommonAppData}\\Bidcos-Service\\ids"));
  line("");
  line("Log Destination = " + orDefault(c.LogDestination, "File"));
  line("Log Filename = " +
       orDefault(c.LogFilename, "${CommonAppData}\\Bidcos-Service\\log\\bidcos-%Y-%m-%d.log"));
  line("");
  for (int i = 0; i < c.interfaces.size(); ++i) {
    const InterfaceObj& item = c.interfaces.at(i);
    // Numbers follow the list position, so they run from 0 without gaps after a deletion.
    line("[Interface " + std::to_string(i) + "]");
    line("Type = " + item.InterfaceType);
    line("Serial Number = " + item.SerialNo);
    // An inactive key is written as a comment line, which the reader recognises and restores with
    // the flag off.
    line((item.AESKeyActive ? "Encryption Key = " : "#Encryption Key = ") + item.AESKey);
    line("");
    line("Description = " + item.Descr);
    line("");
    // Only types that begin with "Lan" get an address, so text left in another type's address
    // field is not written.
    if (item.InterfaceType.rfind("Lan", 0) == 0) {
      if (i == 0) {
        line(
            "# IP Addess is optional. If not specified, the Lan Interface is detected by its serial number.");
        line("# You may have to use the IP address if your lan interface is behind a router or a firewall.");
      }
      if (!blank(item.IPAddress)) line("IP Address = " + item.IPAddress);
      line("");
    }
  }
  return out;
}

// Fields are tested in a fixed order and the first hit is returned. The description may contain
// "=", as in "a=b", but the other three fields may not.
UnstorableField findUnstorableField(const InterfaceObj& item) {
  if (hasLineBreak(item.Descr)) return UnstorableField::Description;
  if (hasLineBreak(item.SerialNo) || item.SerialNo.find('=') != std::string::npos)
    return UnstorableField::SerialNo;
  if (hasLineBreak(item.IPAddress) || item.IPAddress.find('=') != std::string::npos)
    return UnstorableField::IPAddress;
  if (hasLineBreak(item.AESKey) || item.AESKey.find('=') != std::string::npos) return UnstorableField::AESKey;
  return UnstorableField::None;
}

bool isStorable(const ServiceConfig& c) {
  // Only "\n" counts here, as it would spread a value over two lines; a lone "\r" passes, though
  // findUnstorableField refuses it.
  auto splits = [](const std::string& s) { return s.find('\n') != std::string::npos; };
  for (const std::string* v : {&c.ListenPort, &c.PersistKeys, &c.DeviceDescriptionDir, &c.DeviceFilesDir,
                               &c.KeyFile, &c.AddressFile, &c.LogDestination, &c.LogFilename})
    if (splits(*v)) return false;
  for (const InterfaceObj& item : c.interfaces.items())
    for (const std::string* v :
         {&item.InterfaceType, &item.Descr, &item.SerialNo, &item.IPAddress, &item.AESKey})
      if (splits(*v)) return false;
  return true;
}

}  // namespace radioconf
