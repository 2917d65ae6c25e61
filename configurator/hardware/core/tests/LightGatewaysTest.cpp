// Pairing, tests and light imports against stand-in Hue bridges and
// Lightify gateways on loopback addresses of their own (fixed ports 80
// and 4000).
#include "configurator/hardware/core/LightGateways.h"
#include "configurator/hardware/core/ModuleLightBuilder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/StandIn.h"
#include "testsupport/TempDir.h"

namespace hardware {
namespace {

using Strings = std::vector<std::string>;

// Turns two hex digits into one byte, "0D0A" into CR LF. A single digit left at the end is
// dropped, and text that is not hexadecimal makes std::stoi throw.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// A gateway stand-in whose reply the test writes before each exchange.
class Gateway {
 public:
  Gateway(const char* kind, const testsupport::TempDir& dir)
      : reply_(dir.file(std::string(kind) + ".reply")),
        standIn_("configurator/hardware/core/tests/LightGatewayStandIn.py", {kind, reply_}) {}
  const std::string& address() const { return standIn_.announced(); }
  bool running() const { return standIn_.running(); }
  // Replaces the former reply. The temporary stream closes at the end of the statement, so the
  // bytes are in the file before the caller starts the exchange. Binary mode keeps zero bytes and
  // line ends as they are.
  void reply(const std::string& bytes) { std::ofstream(reply_, std::ios::binary) << bytes; }
  // The requests received so far, as bytes.
  Strings requests() const {
    Strings out;
    std::ifstream in(reply_ + ".log");
    for (std::string line; std::getline(in, line);) out.push_back(fromHex(line));
    return out;
  }

 private:
  std::string reply_;
  testsupport::StandIn standIn_;
};

// Content-Length is computed from the body, so a case can change its text without the header going
// wrong.
std::string http(const std::string& body, const std::string& status = "200 OK") {
  return "HTTP/1.1 " + status +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         body;
}

// The JSON scanner's part the imports use: a member of an object by key.
class RecordingBuilder : public LightModuleBuilder {
 public:
  // Walks the text once, tracking bracket depth and whether it is inside a quoted text. In
  // {"1":{"a":2},"b":3} the path "1" returns {"a":2} and "b" returns 3, while "a" is not found, as
  // it lies one level deeper. Values come back as raw text, so a string keeps its quotes.
  std::string JsonPathValue(const std::string& json, const std::string& path) override {
    // An array, such as the bridge's error list, ends here too: only an object can have members.
    if (json.empty() || json.front() != '{') return kJsonStructureError;
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const char c = json[i];
      if (c == '"' && (i == 0 || json[i - 1] != '\\')) {
        // A key counts only where a quote opens at depth 1. The 3 covers both quotes and the
        // colon, so for path "1" four characters are compared, and key and colon must stand
        // without a space between them.
        if (!inText && depth == 1 && json.compare(i, path.size() + 3, "\"" + path + "\":") == 0) {
          std::size_t from = i + path.size() + 3, end = from;
          int d = 0;
          bool t = false;
          // Looks for the end of the value. d counts the brackets opened inside the value itself,
          // apart from the outer depth.
          for (; end < json.size(); ++end) {
            const char e = json[end];
            if (e == '"') t = !t;
            // Commas and brackets within a quoted text belong to the text and must not end the
            // value.
            if (t) continue;
            if (e == '{' || e == '[') ++d;
            if (e == '}' || e == ']') {
              // A closing bracket with none open belongs to the object around the value: this is
              // the end of a last, simple member, and the bracket is left out.
              if (d == 0) break;
              // The bracket that closes the value itself is part of it, so end moves one past it
              // before the loop stops.
              if (--d == 0) {
                ++end;
                break;
              }
            }
            if (e == ',' && d == 0) break;
          }
          return json.substr(from, end - from);
        }
        inText = !inText;
      }
      if (inText) continue;
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
    }
    // An empty text means the key is missing, which the caller can tell apart from
    // kJsonStructureError.
    return std::string();
  }
  void AddHueLight(const std::string& address, const std::string& light, int,
                   const std::string& type) override {
    added.push_back(address + " " + type);
    (void)light;
  }
  void AddLightifyLight(const std::string& address, const std::string& name, int, const std::string& type,
                        const std::string& kind) override {
    added.push_back(address + " " + name + " " + type + " " + kind);
  }
  Strings added;
};

class LightGatewaysTest : public ::testing::Test {
 protected:
  // Appends to the project's gateway list, so the first call in a test creates index 0, the index
  // that the import calls use. The key is kept in HdwAddr.
  model::THdwInterface& gateway(const std::string& name, int iType, const std::string& ip,
                                const std::string& key = "") {
    model::THdwInterface& gw = testing::AddGateway(p, name, iType, 0, ip);
    gw.HdwAddr = key;
    return gw;
  }
  void deviceFile(const std::string& name, const std::string& text) { dir.write("Devices/" + name, text); }

  testsupport::TempDir dir;
  platform::testing::ScriptedPort port;
  GatewayClient client{port, platform::systemTimeSource()};
  model::Project p;
  RecordingBuilder builder;
  // Built from p, port, builder and client, so it stays declared after them.
  LightImport import{p, port, builder, client};
};

const std::string kKey = "0123456789abcdef0123456789abcdef";

TEST_F(LightGatewaysTest, PairingSendsTheRequestAndReadsTheBridgesAnswers) {
  Gateway hue("hue", dir);
  ASSERT_TRUE(hue.running());
  struct Case {
    std::string reply, key;
    Strings errors, infos;
  };
  // The text literals are split after \xFC because the following c is itself a hex digit and would
  // be read as part of the escape.
  const Case cases[] = {
      {http("[{\"error\":{\"type\":101,\"address\":\"\",\"description\":\"link button not pressed\"}}]"),
       "",
       {"Der Knopf an der Hue Bridge wurde nicht gedr\xFC"
        "ckt! Bitte dr\xFC"
        "cken Sie den Knopf an der Bridge und dann erst den Anmelde-Knopf!"},
       {}},
      {http("[{\"error\":{\"type\":7,\"description\":\"invalid value\"}}]"), "", {"invalid value"}, {}},
      {http("[{\"success\":{\"username\":\"" + kKey + "\"}}]"),
       kKey,
       {},
       {"Anmeldung erfolgreich ausgef\xFChrt!"}},
      {http("kaputt", "400 Bad Request"),
       "",
       {"Fehler bei Anfrage eines API-Keys, es kann helfen die Bridge neu zu starten."},
       {}},
  };
  for (const Case& c : cases) {
    // Messages pile up in the port, so each case starts from an empty list. The requests are not
    // reset and are checked together after the loop.
    port.clear();
    hue.reply(c.reply);
    EXPECT_EQ(PairHueBridge(client, port, hue.address()), c.key);
    EXPECT_EQ(port.errors(), c.errors);
    EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information), c.infos);
  }
  const Strings requests = hue.requests();
  ASSERT_EQ(requests.size(), 4u);
  // The announced 35 bytes are the JSON body alone; the line end after it is not counted. The last
  // check of this test ties the number to the text, so a changed devicetype needs a new length in
  // both places.
  EXPECT_EQ(requests[0], "POST /api HTTP/1.1\r\nHost:" + hue.address() +
                             "\r\nContent-Length: 35\r\n\r\n{\"devicetype\":\"TKtrelvik#TKQuenta\"}\r\n");
  EXPECT_EQ(std::string("{\"devicetype\":\"TKtrelvik#TKQuenta\"}").size(), 35u);
}

TEST_F(LightGatewaysTest, HueTestAndImportReadTheLightList) {
  Gateway hue("hue", dir);
  ASSERT_TRUE(hue.running());
  p.ProgramFolder = dir.prefix();
  deviceFile("S5000-Extended-color-light.dev", "  DEV=1;\n  TYPE=ext  \n");
  deviceFile("S5000-Dimmable-light.dev", "DEV=2\n");
  // Taken before the gateway is added, so it is the index the new entry will get.
  const int idx = static_cast<int>(p.HdwIfList.size());
  const model::THdwInterface& gw = gateway("Hue", model::ITypeHue, hue.address(), "kurz");
  hue.reply(
      http("{\"1\":{\"type\":\"Extended color light\",\"name\":\"Decke\"},"
           "\"2\":{\"type\":\"Dimmable light\",\"name\":\"Flur\"},"
           "\"4\":{\"type\":\"Extended color light\",\"name\":\"Bad\"}}"));
  TestHueBridge(client, port, gw);
  // The stored key "kurz" is reported as missing, yet the bridge answered with a light list, so
  // the test reports a good connection as well.
  EXPECT_EQ(port.errors(),
            (Strings{"Keine Zugriffsschl\xFCssel f\xFCr die Philips-Hue-Bridge vorhanden. Die "
                     "Philips-Hue-Bridge muss im Reiter Gateway des Hardwarefensters angemeldet "
                     "werden."}));
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
            Strings{"Verbindung zum Gateway Hue ist ok."});
  import.ImportHueLights(idx);
  // Light 3 is absent from the list and 4 is still found, so a gap does not end the walk. The file
  // name comes from the type with blanks turned into hyphens, and the file's lines arrive trimmed
  // and joined.
  EXPECT_EQ(builder.added, (Strings{"Hue:1 DEV=1;TYPE=ext", "Hue:2 DEV=2", "Hue:4 DEV=1;TYPE=ext"}));
  // One request from the connection test and one from the import; the import's is the second.
  ASSERT_EQ(hue.requests().size(), 2u);
  EXPECT_EQ(hue.requests()[1], "GET /api/kurz/lights HTTP/1.1 \r\nHost: " + hue.address() + "\r\n\r\n");

  port.clear();
  hue.reply(http("[{\"error\":{\"type\":1,\"description\":\"unauthorized user\"}}]"));
  TestHueBridge(client, port, gw);
  // The bridge reports its errors with status 200, so the text must come from the body. back() is
  // used because the complaint about the key comes first.
  EXPECT_EQ(port.errors().back(), "unauthorized user");
}

TEST_F(LightGatewaysTest, HueTypesThatAreNoFileNamesAreSkipped) {
  p.ProgramFolder = dir.prefix();
  deviceFile("S5000-Dimmable-light.dev", "DEV=2\n");
  gateway("Hue", model::ITypeHue, "10.0.0.7");
  import.CreateHueModules(
      "{\"1\":{\"type\":\"Dimmable light\",\"name\":\"Flur\"},"
      "\"2\":{\"type\":\"..\\\\x\",\"name\":\"Bad\"},"
      "\"3\":{\"type\":\"Neu:Art\",\"name\":\"Keller\"},"
      "\"4\":{\"type\":\"Fehlt\",\"name\":\"Dach\"},\"name\":\"Ende der Liste\"}",
      0);
  // Only light 1 has both a usable type and a file. A backslash or a colon in the type makes the
  // import skip the light without a message, as such a type must not become part of a path.
  // "Fehlt" would be a valid name but has no file, which gives the single error.
  EXPECT_EQ(builder.added, Strings{"Hue:1 DEV=2"});
  EXPECT_EQ(port.errors(),
            Strings{"Ger\xE4tetypdatei " + dir.prefix() + "Devices/S5000-Fehlt.dev nicht gefunden!"});
}

// Builds a reply of an 11-byte header and 50 bytes per light, with the type at offset 10 and the
// name at 26 of each record. A name may have at most 24 bytes, or the record grows and shifts
// those after it. extraLength makes the header announce more than is there.
std::string lightifyReply(const std::vector<std::pair<int, std::string>>& lights, int extraLength = 0) {
  std::string reply(11, '\0');
  for (const auto& [type, name] : lights) {
    std::string record(50, '\0');
    record[10] = static_cast<char>(type);
    record.replace(26, name.size(), name);
    reply += record;
  }
  const std::size_t length = reply.size() + static_cast<std::size_t>(extraLength);
  // The length goes into the first two bytes, low byte first, and counts the header too: one light
  // makes 11 + 50 = 61, stored as 3D 00.
  reply[0] = static_cast<char>(length & 0xFF);
  reply[1] = static_cast<char>(length >> 8);
  return reply;
}

TEST_F(LightGatewaysTest, LightifyGatewayMustAnswerToBeOk) {
  Gateway lightify("lightify", dir);
  ASSERT_TRUE(lightify.running());
  const model::THdwInterface& gw = gateway("Osram", model::ITypeLightify, lightify.address());
  struct Case {
    std::string reply;
    bool ok;
  };
  // The third reply is whole in itself with 61 bytes but announces 101, so a check of the minimum
  // size alone would accept it. The last reply is the same without the surplus.
  const Case cases[] = {
      {"", false},                                  // silent
      {std::string("\x05\x00\x01", 3), false},      // shorter than a header
      {lightifyReply({{2, "Kueche"}}, 40), false},  // length beyond the bytes received
      {lightifyReply({{2, "Kueche"}}), true},
  };
  for (const Case& c : cases) {
    port.clear();
    lightify.reply(c.reply);
    TestLightifyGateway(client, port, gw);
    EXPECT_EQ(port.errors(), c.ok ? Strings{} : Strings{"Keine Antwort vom Gateway Osram"}) << c.reply.size();
    EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
              c.ok ? Strings{"Verbindung zum Gateway Osram ist ok."} : Strings{});
  }
  // The request contains a zero byte, so the expected text needs its explicit length of 9; as a
  // plain C string it would stop after the first byte. Four tests make four requests, so a silent
  // gateway is not asked again.
  for (const std::string& request : lightify.requests())
    EXPECT_EQ(request, std::string("\x07\x00\x01\x13\x01\x02\x03\x04\x01", 9));
  EXPECT_EQ(lightify.requests().size(), 4u);
}

TEST_F(LightGatewaysTest, LightifyImportSkipsKnownAddressesAndUnknownTypes) {
  Gateway lightify("lightify", dir);
  ASSERT_TRUE(lightify.running());
  p.ProgramFolder = dir.prefix();
  deviceFile("S5000-Osram-Dimmable-light.dev", "DIM\n");
  // The slash of "On/Off plug-in unit" becomes a hyphen like the blanks, as it would otherwise
  // start a subfolder.
  deviceFile("S5000-Osram-On-Off-plug-in-unit.dev", "PLUG\n");
  gateway("Osram", model::ITypeLightify, lightify.address());
  auto known = std::make_unique<model::TPSModul>();
  // Lights are addressed by gateway name and place in the reply, so this module stands for the
  // third light below.
  known->AdrS = "Osram:3";
  p.ModulList.add("Alt", std::move(known));
  lightify.reply(lightifyReply({{4, "Flur"}, {16, "Stecker"}, {4, "Alt"}, {99, "Fremd"}, {55, "Auch"}}));
  import.ImportLightifyLights(0);
  // The third light is skipped because its address exists, not because of its name, and it is not
  // counted in the message. The types 99 and 55 make up the two unknown lights.
  EXPECT_EQ(builder.added,
            (Strings{"Osram:1 Flur DIM Dimmable light", "Osram:2 Stecker PLUG On/Off plug-in unit"}));
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
            Strings{"2 Lampen unbekannten Typs wurden nicht importiert."});
}

// The device-type files supplied with the program serve every light type a
// Hue bridge reports and every type code of a Lightify gateway, under the
// names the imports make of them.
// The builder the module manager's window uses: a light number missing
// from the bridge's list creates nothing, and the walk goes on.
TEST_F(LightGatewaysTest, TheWindowsBuilderMakesAModuleForEveryLightOfTheList) {
  // Messages raised through the project land in the same port, so the final check for errors sees
  // them too.
  p.setPrompt(&port);
  p.ProgramFolder = ORV_SOURCE_DIR "/configurator/hardware/data/";
  gateway("Hue", model::ITypeHue, "10.0.0.7", kKey);
  ModuleBuilder modules(p);
  ModuleLightBuilder lights(modules);
  // The fixture's own import writes to the recording builder; this one creates real modules in p.
  LightImport windowImport{p, port, lights, client};
  windowImport.CreateHueModules(
      "{\"1\":{\"type\":\"Extended color light\",\"name\":\"Decke\"},"
      "\"2\":{\"type\":\"Dimmable light\",\"name\":\"Flur\"},"
      "\"4\":{\"type\":\"Dimmable light\",\"name\":\"Bad\"}}",
      0);
  Strings addresses;
  for (std::size_t i = 0; i < p.ModulList.size(); ++i) addresses.push_back(p.ModulList[i].obj->AdrS);
  EXPECT_EQ(addresses, (Strings{"Hue:1", "Hue:2", "Hue:4"}));
  // The streamed part runs only if the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
}

TEST_F(LightGatewaysTest, SuppliedFilesServeEveryLightType) {
  p.ProgramFolder = ORV_SOURCE_DIR "/configurator/hardware/data/";
  gateway("Hue", model::ITypeHue, "10.0.0.7");
  gateway("Osram", model::ITypeLightify, "10.0.0.8");
  const Strings hueTypes = {"Extended color light", "Color light", "Color temperature light",
                            "Dimmable light", "On/Off plug-in unit"};
  // Numbers the types from 1, as the bridge does with its lights, and closes with the "name"
  // member after the loop.
  std::string list = "{";
  for (std::size_t i = 0; i < hueTypes.size(); ++i)
    list +=
        (i ? ",\"" : "\"") + std::to_string(i + 1) + "\":{\"type\":\"" + hueTypes[i] + "\",\"name\":\"L\"}";
  import.CreateHueModules(list + ",\"name\":\"Ende der Liste\"}", 0);
  // The counts can differ without an error message, for instance when a light is skipped silently,
  // so the list is checked before front() is used.
  ASSERT_EQ(builder.added.size(), hueTypes.size()) << (port.errors().empty() ? "" : port.errors().front());
  for (std::size_t i = 0; i < hueTypes.size(); ++i)
    EXPECT_NE(builder.added[i].find("\"manudescr\":\"" + hueTypes[i] + "\""), std::string::npos)
        << builder.added[i];
  // Both imports fill the same builder; without this the second half would compare the first
  // half's entries.
  builder.added.clear();
  import.CreateLightifyModules(lightifyReply({{1, "A"}, {2, "B"}, {4, "C"}, {10, "D"}, { 16, "E" }}), 1);
  // One kind per light in the order of the codes 1, 2, 4, 10 and 16. The codes 1 and 16 lead to
  // the same kind and so to the same file.
  const Strings kinds = {"On/Off plug-in unit", "Color temperature light", "Dimmable light",
                         "Extended color light", "On/Off plug-in unit"};
  ASSERT_EQ(builder.added.size(), kinds.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_NE(builder.added[i].find("\"manudescr\":\"Osram " + kinds[i] + "\""), std::string::npos)
        << builder.added[i];
    // The recording builder writes the kind last, so the end of the entry shows which kind was
    // handed over, apart from the file's text checked above.
    EXPECT_EQ(builder.added[i].substr(builder.added[i].size() - kinds[i].size()), kinds[i]);
  }
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
}

// The announced length must not lead the reader past the real bytes, nor may a cut record be lost
// if its name is still there.
TEST(LightifyLightsTest, RecordsAreReadWithinTheBytesReceived) {
  std::string reply = lightifyReply({{2, "Eins"}, {4, "Zwei"}});
  EXPECT_EQ(LightifyLights(reply).size(), 2u);
  reply[0] = static_cast<char>(0xFF);  // a length beyond the reply
  reply[1] = static_cast<char>(0xFF);
  // 91 bytes are left, 30 of them in the second record. Its name starts at offset 26, so exactly
  // the four letters of "Zwei" remain, and type and name can still be read.
  reply.resize(11 + 50 + 30);  // the second record cut inside its name
  const std::vector<LightifyLight> lights = LightifyLights(reply);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(lights[0].name, "Eins");
  EXPECT_EQ(lights[1].type, 4);
  EXPECT_EQ(lights[1].name, "Zwei");
  // A single byte does not even hold the two-byte length, and the result must be an empty list.
  EXPECT_TRUE(LightifyLights(std::string(1, '\x10')).empty());
}

}  // namespace
}  // namespace hardware
