/*
 * Checks the reader and writer of bidcos.conf against each other, against fixture files and
 * against literal lines. Text goes through read to become a configuration, and written bytes go
 * through lines so that they can be compared line by line; lan and usb build interfaces directly
 * where no input text is wanted. The expected sections depend on the list's own sorting and on the
 * global block taking 17 lines before the first section.
 */
#include <gtest/gtest.h>

#include <string>

#include "format/TextLines.h"
#include "radioconf/core/ConfigReader.h"
#include "radioconf/core/ConfigWriter.h"

using namespace radioconf;

namespace {

// A fixture that cannot be read fails the test but does not stop it, so the comparisons that
// follow may fail as well.
std::string fixture(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(
      format::readFileBytes(std::string(ORV_SOURCE_DIR) + "/radioconf/core/tests/fixtures/" + name, bytes));
  return bytes;
}

ServiceConfig read(std::string_view bytes) {
  ServiceConfig c;
  readServiceConfig(bytes, c);
  return c;
}

// The lines of a written file, without their CR LF.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> out;
  for (const format::TextLine& l : format::splitTextLines(bytes)) out.push_back(l.text);
  return out;
}

// The fixed serial number and key show up in the expected sections. The active key flag gives a
// plain "Encryption Key" line, while the inactive one in usb puts a # before it and still keeps
// the key in the file.
InterfaceObj lan(std::string descr, std::string ip = "") {
  return {kLanInterface, std::move(descr), "LEQ1", std::move(ip), "k", true};
}
InterfaceObj usb(std::string descr) {
  return {kUsbInterface, std::move(descr), "KEQ1", "", "k", false};
}

TEST(ConfigFormat, FixtureIsReadIntoEveryField) {
  const ServiceConfig c = read(fixture("bidcos.conf"));
  EXPECT_EQ(c.ListenPort, "2001");
  EXPECT_EQ(c.LogLevel, "3");
  EXPECT_EQ(c.logLevelIndex, 2);  // "Info"
  EXPECT_EQ(c.PersistKeys, "1");
  EXPECT_EQ(c.DeviceDescriptionDir, "C:\\Programme\\BidCoS-Service\\devicetypes");
  EXPECT_EQ(c.DeviceFilesDir, "${CommonAppData}\\Bidcos-Service\\devices");
  EXPECT_EQ(c.KeyFile, "${CommonAppData}\\Bidcos-Service\\keys");
  EXPECT_EQ(c.AddressFile, "${CommonAppData}\\Bidcos-Service\\ids");
  EXPECT_EQ(c.LogDestination, "File");
  EXPECT_EQ(c.LogFilename, "${CommonAppData}\\Bidcos-Service\\log\\bidcos-%Y-%m-%d.log");
  EXPECT_TRUE(c.logFilenameRead);

  const std::vector<InterfaceObj> expected = {
      {kLanInterface, "Abstellraum", "LEQ0111111", "10.0.0.7", "k4", false},
      {kUsbInterface, "B\xFCro", "KEQ0765432", "", "geheim2", false},
      // No description: named after its place among the entries read so far.
      {kLanInterface, "Interface 3", "LEQ0999999", "", "spaced key", true},
      {kLanInterface, "Wohnzimmer", "LEQ0123456", "192.168.1.50", "geheim1", true},
  };
  EXPECT_EQ(c.interfaces.items(), expected);
}

TEST(ConfigFormat, FixtureWrittenBackGivesTheGoldenFile) {
  EXPECT_EQ(writeServiceConfig(read(fixture("bidcos.conf"))), fixture("bidcos.conf.expected"));
}

TEST(ConfigFormat, EmptyValuesAreWrittenWithTheirDefaults) {
  const std::vector<std::string> expected = {
      "# TCP Port for XmlRpc connections",
      "Listen Port = 2001",
      "",
      "# Log Level: 1=DEBUG, 2=WARNING, 3=INFO, 4=NOTICE, 5=WARNING, 6=ERROR",
      "Log Level = 6",
      "",
      "# If set to 1 the AES keys are stored in a file. Highly recommended.",
      "Persist Keys = 1",
      "",
      "Device Description Dir = ${Bindir}\\devicetypes",
      "Device Files Dir = ${CommonAppData}\\Bidcos-Service\\devices",
      "Key File = ${CommonAppData}\\Bidcos-Service\\keys",
      "Address File = ${CommonAppData}\\Bidcos-Service\\ids",
      "",
      "Log Destination = File",
      "Log Filename = ${CommonAppData}\\Bidcos-Service\\log\\bidcos-%Y-%m-%d.log",
      "",
  };
  // A file without any of the keys, and one with every key empty.
  EXPECT_EQ(lines(writeServiceConfig(read(""))), expected);
  // Log Level has no place here: an empty one selects no level and is written as 0, while an
  // absent one gives the default 6.
  const std::string emptyKeys =
      "Listen Port =\nPersist Keys = \nDevice Description Dir=\nDevice Files Dir =\nKey File =\n"
      "Address File =\nLog Destination =\nLog Filename =\n";
  EXPECT_EQ(lines(writeServiceConfig(read(emptyKeys))), expected);
  const std::string written = writeServiceConfig(read(""));
  EXPECT_EQ(written.substr(0, 35), "# TCP Port for XmlRpc connections\r\n");
  // The last value's line end is followed by one empty line, giving two CR LF pairs.
  EXPECT_EQ(written.substr(written.size() - 4), "\r\n\r\n");
}

// A level from 1 to 6 is kept as its value less one and written back with one added, so 3 goes to
// index 2 and returns as 3. Anything else, including trailing text as in 3x or an empty value,
// gives index -1 and is written as 0. Without the line, the default index 5 yields 6.
TEST(ConfigFormat, LogLevelSelectsAnEntryOnlyForOneToSix) {
  struct Case {
    const char* line;
    int index;
    const char* written;
  } cases[] = {
      {"", 5, "Log Level = 6"},
      {"Log Level = 3", 2, "Log Level = 3"},
      {"Log Level = 1", 0, "Log Level = 1"},
      {"Log Level=6", 5, "Log Level = 6"},
      {"Log Level = 0", -1, "Log Level = 0"},
      {"Log Level = 7", -1, "Log Level = 0"},
      {"Log Level = 3x", -1, "Log Level = 0"},
      {"Log Level =", -1, "Log Level = 0"},
  };
  for (const Case& c : cases) {
    const ServiceConfig config = read(c.line);
    EXPECT_EQ(config.logLevelIndex, c.index) << c.line;
    // Log Level is the fifth line of the global block, hence index 4.
    EXPECT_EQ(lines(writeServiceConfig(config))[4], c.written) << c.line;
  }
}

TEST(ConfigFormat, LineTestsFollowTheKeysAtTheFirstCharacter) {
  const ServiceConfig c = read(
      "Serial Number = before any section\n"
      " Listen Port = 9\n"  // not at the first character
      "Listen Port 2002\n"  // no "=": the whole line
      "[Interface]\n"
      "Typewriter = x\n"            // begins with "Type"
      "IP Address = 1.2.3.4 = 5\n"  // text after the first "="
      "Key File = inside a section is still global\n"
      "[Interface 9]\n"
      "Description =  \t \n");
  EXPECT_EQ(c.ListenPort, "Listen Port 2002");
  EXPECT_EQ(c.KeyFile, "inside a section is still global");
  ASSERT_EQ(c.interfaces.size(), 2);
  EXPECT_EQ(c.interfaces.at(0).Descr, "Interface 1");
  EXPECT_EQ(c.interfaces.at(0).InterfaceType, "x");
  EXPECT_EQ(c.interfaces.at(0).IPAddress, "1.2.3.4 = 5");
  // The Serial Number line came before any section, so no entry receives it and this one stays
  // empty.
  EXPECT_EQ(c.interfaces.at(0).SerialNo, "");
  // The number in a section header is not used: [Interface 9] is the second section, so its entry
  // is named Interface 2.
  EXPECT_EQ(c.interfaces.at(1).Descr, "Interface 2");  // blank counts as empty
}

TEST(ConfigFormat, SectionsFollowTheSortedListWithLanCommentsOnlyForTheFirst) {
  struct Case {
    const char* name;
    std::vector<InterfaceObj> added;
    std::vector<std::string> sectionLines;
  } cases[] = {
      {"B before A in the file",
       {usb("B"), usb("a")},
       {"[Interface 0]", "Type = USB Interface", "Serial Number = KEQ1", "#Encryption Key = k", "",
        "Description = a", "", "[Interface 1]", "Type = USB Interface", "Serial Number = KEQ1",
        "#Encryption Key = k", "", "Description = B", ""}},
      {"LAN first, with and without address",
       {lan("A", " 10.0.0.1 "), lan("B", "  ")},
       {"[Interface 0]", "Type = Lan Interface", "Serial Number = LEQ1", "Encryption Key = k", "",
        "Description = A", "",
        "# IP Addess is optional. If not specified, the Lan Interface is detected by its serial number.",
        "# You may have to use the IP address if your lan interface is behind a router or a firewall.",
        "IP Address =  10.0.0.1 ", "", "[Interface 1]", "Type = Lan Interface", "Serial Number = LEQ1",
        "Encryption Key = k", "", "Description = B", "", ""}},
      {"LAN later gets no comments; USB never an address",
       {lan("Z", "10.0.0.2"),
        [] {
          InterfaceObj u = usb("A");
          u.IPAddress = "10.0.0.3";
          return u;
        }()},
       {"[Interface 0]", "Type = USB Interface", "Serial Number = KEQ1", "#Encryption Key = k", "",
        "Description = A", "", "[Interface 1]", "Type = Lan Interface", "Serial Number = LEQ1",
        "Encryption Key = k", "", "Description = Z", "", "IP Address = 10.0.0.2", ""}},
  };
  for (const Case& c : cases) {
    ServiceConfig config;
    // add sorts as it inserts and ignores case: B then a is written as a, B, though the byte for B
    // is smaller.
    for (const InterfaceObj& item : c.added) config.interfaces.add(item);
    const std::vector<std::string> all = lines(writeServiceConfig(config));
    EXPECT_EQ(std::vector<std::string>(all.begin() + 17, all.end()), c.sectionLines) << c.name;
  }
}

// A line feed would let a value begin a line of its own: the address with "[Interface 9]" would
// open a new section when read back, and the key with "Log Level = 1" would come back as a global
// key. Each rejected case has one bad field, so the result must name that field.
TEST(ConfigFormat, ValuesThatWouldBreakTheirLineAreFound) {
  struct Case {
    InterfaceObj item;
    UnstorableField field;
  } cases[] = {
      {lan("Keller"), UnstorableField::None},
      {{kLanInterface, "a=b", "S", "1.2.3.4", "k", true},
       UnstorableField::None},  // "=" in a description reads back
      {{kLanInterface, "a\nb", "S", "", "k", true}, UnstorableField::Description},
      {{kLanInterface, "a", "S\r", "", "k", true}, UnstorableField::SerialNo},
      {{kLanInterface, "a", "S=1", "", "k", true}, UnstorableField::SerialNo},
      {{kLanInterface, "a", "S", "1.2.3.4\n[Interface 9]", "k", true}, UnstorableField::IPAddress},
      {{kLanInterface, "a", "S", "ip=1", "k", true}, UnstorableField::IPAddress},
      {{kLanInterface, "a", "S", "", "abc\nLog Level = 1", true}, UnstorableField::AESKey},
      {{kLanInterface, "a", "S", "", "abc=", true}, UnstorableField::AESKey},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findUnstorableField(c.item), c.field) << c.item.Descr << c.item.AESKey;

  ServiceConfig config;
  EXPECT_TRUE(isStorable(config));
  // add takes the entry unchecked, so isStorable has to look into the interfaces as well as the
  // global values tested below.
  config.interfaces.add({kLanInterface, "a", "S", "", "k\nListen Port = 1", true});
  EXPECT_FALSE(isStorable(config));
  ServiceConfig global;
  global.KeyFile = "x\ny";
  EXPECT_FALSE(isStorable(global));
}

}  // namespace
