// A compiled house run by Taskrunner: a client signs on, asks for the
// objects of each view and for all objects, and its model holds every
// object, placement, look and list-view row that the house defines.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/taskrunner/tests/FixtureHouse.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Ports.h"
#include "visuclient/model/ViewContents.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using engine::testing::TempFolder;
using namespace std::chrono_literals;
using namespace visu;

// Starts Taskrunner as a child process on a compiled fixture house, asks it for view contents over
// XML-RPC and compares the model parsed from the answers with a table of expected objects.
// Placements and looks are turned into one-line texts first, so that a mismatch shows the field.
// SetUp returns normally only when the engine reports that it runs, and TearDown ends it with
// command 300 and checks how it ended. One table serves two passes, the answers of the two views
// and then the answer for all objects, which differ in the placements and looks they bring.
const std::string kBin = ORV_BIN_DIR;

// The order is view, look, left, top, width, height, as in Wohnzimmer|Knopf|100|120|40|20. An
// entry with nothing filled in gives ||0|0|0|0.
std::string placementText(const TObjView& v) {
  std::ostringstream s;
  s << v.Name << "|" << v.VisuName << "|" << v.Left << "|" << v.Top << "|" << v.Width << "|" << v.Height;
  return s.str();
}

std::string fontText(const TFontInfo& f) {
  std::ostringstream s;
  s << f.Name << "," << f.Size << "," << f.Color << "," << f.StyleByte;
  return s.str();
}

// Every field of a look, so that a table of expected texts shows each one.
std::string lookText(const TVisuForm& f) {
  // Expected and parsed looks both pass through this function, so a new field added here is
  // compared at once in every row. The in: part is the inverse of NoInput: 1 means that input is
  // allowed.
  std::ostringstream s;
  s << f.VisuName << "|" << f.VisuType << "|in:" << !f.NoInput << "|nf:" << f.OutKindNumIdx
    << "|vf:" << f.OutValIdx << "|gd:" << f.GgeDir << "|sk:" << f.ScreenInputKind << "|uf:" << f.OutForm
    << "|cc:" << f.PanelChars << "|rc:" << f.PanelRows << "|si:" << f.TypInfoB
    << "|head:" << fontText(f.FontHead) << "|val:" << fontText(f.FontVal) << "|panel:" << f.Panel.Color << ","
    << f.Panel.BevelInnerIdx << "," << f.Panel.BevelOuterIdx << "," << f.Panel.BevelWidth << ","
    << f.Panel.BorderWidth << "," << f.Panel.Border << "|nh:" << f.NoHeadline << "|st:" << f.Stretch
    << "|nv:" << f.NoValue << "|bar:" << f.BarColor << "," << f.BarColorHigh << "," << f.BarColorSwitchVal;
  return s.str();
}

// The defaults of a look, with the fields given changed.
std::string look(const std::string& name, char type, bool input, const std::string& changes = "") {
  // Fields that the changes don't name keep the defaults of TVisuForm, so a comparison also proves
  // that the parse left them alone.
  TVisuForm f;
  f.VisuName = name;
  f.VisuType = type;
  f.NoInput = !input;
  std::istringstream in(changes);
  // Pairs are split at single spaces, so a value can't contain one. A key that matches no line
  // below is ignored without a message.
  for (std::string kv; std::getline(in, kv, ' ');) {
    const std::string k = kv.substr(0, kv.find('='));
    // Only the first = divides the pair, so the value keeps everything after it:
    // SI=lampe_aus.bmp;lampe_an.bmp gives both file names with their semicolon.
    const std::string v = kv.substr(kv.find('=') + 1);
    // For a text such as Arial this is 0, which does no harm because the keys HN, VN and SI read v
    // instead.
    const int n = std::atoi(v.c_str());
    if (k == "UF") f.OutForm = n;
    if (k == "IN") f.ScreenInputKind = n;
    if (k == "PC") f.Panel.Color = n;
    if (k == "BI") f.Panel.BevelInnerIdx = n;
    if (k == "BO") f.Panel.BevelOuterIdx = n;
    if (k == "BW") f.Panel.BevelWidth = n;
    if (k == "OW") f.Panel.BorderWidth = n;
    if (k == "OS") f.Panel.Border = n != 0;
    if (k == "HN") f.FontHead.Name = v;
    if (k == "HS") f.FontHead.Size = n;
    if (k == "HC") f.FontHead.Color = n;
    if (k == "HY") f.FontHead.StyleByte = n;
    if (k == "VN") f.FontVal.Name = v;
    if (k == "VS") f.FontVal.Size = n;
    if (k == "VC") f.FontVal.Color = n;
    if (k == "VY") f.FontVal.StyleByte = n;
    if (k == "NH") f.NoHeadline = n != 0;
    if (k == "SI") f.TypInfoB = v;
    if (k == "ST") f.Stretch = n != 0;
    if (k == "NV") f.NoValue = n != 0;
    if (k == "NF") f.OutKindNumIdx = n;
    if (k == "VF") f.OutValIdx = n;
    if (k == "CL") f.BarColor = n;
    if (k == "CH") f.BarColorHigh = n;
    if (k == "SV") f.BarColorSwitchVal = n;
    if (k == "GD") f.GgeDir = n;
    if (k == "CC") f.PanelChars = n;
    if (k == "RC") f.PanelRows = n;
  }
  return lookText(f);
}

// Keeps the order of the items, so comparing the result with an expected list checks count and
// order as well as the content.
template <class T, class F>
std::vector<std::string> texts(const std::vector<T>& items, F text) {
  std::vector<std::string> out;
  for (const T& item : items) out.push_back(text(item));
  return out;
}

const std::string kStehlampeKnopf = look("Knopf", 'P', true,
                                         "UF=1 IN=2 PC=255 BI=0 BO=3 BW=2 OW=1 OS=1 HN=Arial HS=10 HC=128 "
                                         "HY=1 VN=Tahoma VS=12 VC=65280 VY=2 NH=1");
const std::string kStehlampeBild = look("Bild", 'I', true, "SI=lampe_aus.bmp;lampe_an.bmp ST=1 NV=1");
// The object's flag 256 takes the input from every look.
const std::string kTemperaturZahl =
    look("Zahl", 'N', false, "NF=2 VF=3 CL=255 CH=65535 SV=20 GD=1 CC=6 RC=2");
const std::string kNotizText = look("Text", 'T', false, "CC=20 RC=2");
const std::string kKlingelTaste = look("Taste", 'B', true, "CL=16711680");
const std::string kRolloBalken = look("Balken", 'G', true, "GD=2 CL=32768");
const std::string kHeizungRegler = look("Regler", 'R', true, "NF=1");
// As placementText writes it: view name, look name, left 0, top 0, width 1 and height 1.
const std::string kAll = "Alle Objekte|Auto-Visu|0|0|1|1";

// Rows are filled by position, so a new member needs a value at the same place in every row of the
// table. The looks are kept twice because a view's answer brings the look that its plan names,
// while the all-objects answer brings one look per object.
struct Expected {
  int index;
  std::string name, description;
  char kind;
  int format, devCode;
  TValueType type;
  bool hidden, beep;
  int bits;
  std::string states, pictures, unit;
  std::vector<std::string> placements;  // after the two view answers
  std::vector<std::string> looks;
  std::vector<std::string> looksOfAll;  // from the all-objects answer
};

// What every answer tells of an object, apart from its placements and looks.
void expectObject(const TPSObj& o, const Expected& e) {
  // These checks don't stop at the first failure, so one run lists every field that differs, with
  // the object's name beside it.
  EXPECT_EQ(o.ObjNam, e.name);
  EXPECT_EQ(o.ObjDescr, e.description) << e.name;
  EXPECT_EQ(o.ObjKind, e.kind) << e.name;
  EXPECT_EQ(o.Format, e.format) << e.name;
  EXPECT_EQ(o.DevCode, e.devCode) << e.name;
  EXPECT_EQ(o.ValType, e.type) << e.name;
  EXPECT_EQ(o.Unvisible, e.hidden) << e.name;
  EXPECT_EQ(o.DoBeep, e.beep) << e.name;
  EXPECT_EQ(o.BitInfos, e.bits) << e.name;
  EXPECT_EQ(o.TypInfo, e.states) << e.name;
  EXPECT_EQ(o.TypInfoB, e.pictures) << e.name;
  EXPECT_EQ(o.OUnit, e.unit) << e.name;
}

class ViewContentsAgreement : public ::testing::Test {
 protected:
  void SetUp() override {
    // Port 0: the engine binds a free port, read back from it.
    ASSERT_EQ(engine::testing::compileFixtureHouse(
                  dir, "engine/services/tests/fixtures/visu-house/Act_File.$$$", 0),
              "");
    // The cd lets the relative name Act_File.KEX be found in the temporary folder. With exec the
    // shell is replaced by Taskrunner, so pid() is the engine's own process, the one whose port is
    // looked up next. The single quotes need paths that contain no single quote themselves.
    engine = std::make_unique<peer::ChildProcess>(std::vector<std::string>{
        "/bin/sh", "-c", "cd '" + dir.path() + "' && exec '" + kBin + "/Taskrunner' Act_File.KEX NOHDW"});
    port = testsupport::waitForListeningPort(engine->pid(), {}, 10s);
    ASSERT_GT(port, 0) << engine->err();
    // Up to 200 tries with 50 ms between them, so at least 10 seconds before giving up. An open
    // port isn't enough, since the engine must also answer command 200 with the integer 1.
    for (int i = 0; i < 200; ++i) {
      const XmlRpc::XmlRpcValue running = com(200, "");
      // The type is tested before the cast, which throws on a value of another type. A call that
      // failed comes back without a type and simply counts as not yet running.
      if (running.getType() == XmlRpc::XmlRpcValue::TypeInt && static_cast<int>(running) == 1) return;
      std::this_thread::sleep_for(50ms);
    }
    // A fatal failure here skips the test body, but TearDown still runs and ends the process.
    FAIL() << "the engine does not run: " << engine->err();
  }

  void TearDown() override {
    // SetUp may have failed before the process was created, and TearDown is called even then.
    if (!engine) return;
    com(300, "");
    EXPECT_EQ(engine->wait(20000), 1) << engine->err();
  }

  // Each call opens its own client. A failed call or a fault gives a value without a type, so
  // callers check getType() before they cast. An answer that is an array is reduced to its first
  // element.
  XmlRpc::XmlRpcValue com(int code, const std::string& request) {
    XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
    XmlRpc::XmlRpcValue params, result;
    params[0] = code;
    params[1] = request;
    if (!client.execute("comtaskrunner", params, result) || client.isFault()) return {};
    return result.getType() == XmlRpc::XmlRpcValue::TypeArray ? result[0] : result;
  }
  // An answer that is not a string becomes a fixed text that matches no expected answer and shows
  // up readably in the failure message.
  std::string comText(int code, const std::string& request) {
    XmlRpc::XmlRpcValue v = com(code, request);
    return v.getType() == XmlRpc::XmlRpcValue::TypeString ? static_cast<std::string&>(v) : "(no text)";
  }

  // Declared before engine and so destroyed after it: the process object is gone before the folder
  // it works in.
  TempFolder dir;
  int port = 0;
  std::unique_ptr<peer::ChildProcess> engine;
};

TEST_F(ViewContentsAgreement, TheClientModelHoldsWhatTheHouseDefines) {
  peer::Listener callback;
  // The request is host and callback port joined by a semicolon. The listener is a local of the
  // test, so it exists until the body ends.
  const std::string signOn = comText(1001, "127.0.0.1;" + std::to_string(callback.port()));
  ASSERT_EQ(signOn.rfind("0;", 0), 0u) << signOn;

  // The views as the client lists them, one model for the two view answers.
  VisuModel model;
  // The views must be added in this order, because their positions 0 and 1 are the view numbers
  // passed to ParseViewContents below.
  model.AddView("Wohnzimmer", std::make_unique<TViewInfo>());
  // The literal is split because a hex escape swallows every hex digit after it: written in one
  // piece, the c of che would be read as part of \xFC. The same holds for \xDF before e and \xB0
  // before C, while T\xFCrklingel can stay whole since r is no hex digit.
  model.AddView(
      "K\xFC"
      "che",
      std::make_unique<TViewInfo>());
  platform::testing::ScriptedPort port;
  model.Port = &port;
  const std::string living = comText(1010, "Wohnzimmer");
  const std::string kitchen = comText(1010,
                                      "K\xFC"
                                      "che");
  ASSERT_TRUE(ParseViewContents(model, living, 0, kItemsOfView)) << living;
  ASSERT_TRUE(ParseViewContents(model, kitchen, 1, kItemsOfView)) << kitchen;
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(port.errors().empty()) << port.errors().front();
  EXPECT_EQ(comText(1010, "Keller"), "View not found");

  // An object placed by a view answer has an empty entry first, hence the leading ||0|0|0|0.
  // STEHLAMPE lies on both views and ends with three entries, living room before kitchen because
  // that answer is parsed first. NOTIZ is on no plan and has no entry at all.
  const Expected expected[] = {
      {0,
       "STEHLAMPE",
       "Lampe am Sofa",
       'U',
       0,
       0,
       TValueType::TypeUser,
       false,
       false,
       0,
       "Schalter;1Z:aus;2Z:an",  // its closing ";" is cut
       "lampe_aus.bmp;lampe_an.bmp",
       "",
       {"||0|0|0|0", "Wohnzimmer|Knopf|100|120|40|20",
        "K\xFC"
        "che|Bild|5|6|30|30"},
       {kStehlampeKnopf, kStehlampeBild},
       {kStehlampeKnopf}},
      {1,
       "TEMPERATUR",
       "Au\xDF"
       "entemperatur",
       'N',
       1,
       0,
       TValueType::TypeDouble,
       false,
       false,
       256,
       "",
       "",
       "\xB0"
       "C",
       {"||0|0|0|0", "Wohnzimmer|Zahl|300|40|80|30"},
       {kTemperaturZahl},
       {kTemperaturZahl}},
      // On no plan: in the living room's answer through its list-view row.
      {2,
       "NOTIZ",
       " ",
       'S',
       0,
       0,
       TValueType::TypeString,
       false,
       true,
       0,
       "",
       "",
       "",
       {},
       {kNotizText},
       {kNotizText}},
      {3,
       "KLINGEL",
       "T\xFCrklingel",
       'M',
       0,
       0,
       TValueType::TypeUser,
       true,
       false,
       0,
       "",
       "",
       "",
       {"||0|0|0|0",
        "K\xFC"
        "che|Taste|50|60|70|80"},
       {kKlingelTaste},
       {kKlingelTaste}},
      // A device code with two values: the object's and its first status variable's.
      {5,
       "ROLLO",
       "Rollladen",
       'N',
       0,
       1301,
       TValueType::TypeInt,
       false,
       false,
       0,
       "",
       "",
       "",
       {"||0|0|0|0",
        "K\xFC"
        "che|Balken|200|10|20|100"},
       {kRolloBalken},
       {kRolloBalken}},
      // A room set point with the room's humidity and temperature; a real
      // without decimals of its own shows one.
      {6,
       "HEIZUNG",
       "Heizung Bad",
       'N',
       1,
       10010,
       TValueType::TypeDouble,
       false,
       false,
       0,
       "",
       "",
       "",
       {"||0|0|0|0",
        "K\xFC"
        "che|Regler|300|300|90|60"},
       {kHeizungRegler},
       {kHeizungRegler}},
  };
  // STEHLAMPE comes in both answers but counts once, as the second parse adds to the object
  // already in the model.
  EXPECT_EQ(model.ObjectCount(), 6);
  EXPECT_EQ(model.FindObject(4), nullptr) << "KELLER lies on no view";
  for (const Expected& e : expected) {
    const TPSObj* o = model.FindObject(e.index);
    // Fatal, because the pointer is dereferenced right after it.
    ASSERT_NE(o, nullptr) << e.name;
    expectObject(*o, e);
    EXPECT_EQ(texts(o->Views, placementText), e.placements) << e.name;
    EXPECT_EQ(texts(o->VisuForm, lookText), e.looks) << e.name;
  }
  // Values as the house starts them.
  EXPECT_EQ(model.FindObject(0)->ValDataList.at(0).Value.asInt(), 1);
  EXPECT_DOUBLE_EQ(model.FindObject(1)->ValDataList.at(0).Value.asDouble(), 12.5);
  EXPECT_EQ(model.FindObject(1)->minVal, -30);
  EXPECT_EQ(model.FindObject(1)->maxVal, 60);
  EXPECT_EQ(model.FindObject(2)->ValDataList.at(0).Value.asString, "Hallo Welt");
  EXPECT_EQ(model.FindObject(3)->ValDataList.at(0).Value.asInt(), 0);
  ASSERT_EQ(model.FindObject(5)->ValDataList.size(), 2u);
  EXPECT_EQ(model.FindObject(5)->ValDataList[0].Value.asInt(), 40);
  EXPECT_EQ(model.FindObject(5)->ValDataList[1].Value.asInt(), 7);
  EXPECT_EQ(model.FindObject(5)->maxVal, 999999999);
  const std::vector<TValData>& room = model.FindObject(6)->ValDataList;
  // Guards the three indexes read below; further values would be accepted.
  ASSERT_GE(room.size(), 3u);
  EXPECT_DOUBLE_EQ(room[0].Value.asDouble(), 21.5);
  EXPECT_EQ(room[1].Value.asInt(), 55);
  EXPECT_DOUBLE_EQ(room[2].Value.asDouble(), 20.5);

  // The living room's list view with its two rows.
  const TListInfoView* lv = model.View(0).ListInfoView.get();
  ASSERT_NE(lv, nullptr) << living;
  // Compared as one vector so that a failure prints all the numbers together. The order is that of
  // the member list on the left: Top 10, Left 20, Width 300 and so on, with Height 180 last.
  EXPECT_EQ(std::vector<int>({lv->Top, lv->Left, lv->Width, lv->ColCount, lv->RowHeight, lv->FontSize,
                              lv->FontColor, lv->FontStyle, lv->BgColor, lv->Height}),
            std::vector<int>({10, 20, 300, 2, 22, 9, 255, 1, 16777215, 180}));
  EXPECT_EQ(lv->FontName, "Arial");
  EXPECT_EQ(lv->ColsWidths, std::vector<int>({120, 80}));
  EXPECT_EQ(lv->Headlines, "Name;Wert");
  EXPECT_EQ(lv->ObjCount, 2);
  EXPECT_EQ(lv->RowCount, 3);
  ASSERT_EQ(lv->ObjectList.size(), 2u);
  // The first row shows object 0 with one value, the one at position 0; the second row does the
  // same for object 2.
  EXPECT_EQ(std::tuple(lv->ObjectList[0].ObjIdx, lv->ObjectList[0].VarCount, lv->ObjectList[0].Vars),
            std::tuple(0, 1, std::vector<int>{0}));
  EXPECT_EQ(std::tuple(lv->ObjectList[1].ObjIdx, lv->ObjectList[1].VarCount, lv->ObjectList[1].Vars),
            std::tuple(2, 1, std::vector<int>{0}));
  EXPECT_EQ(model.FindObject(0)->ValDataList[0].ExecType, TValueType::TypeUser);
  // The text kept at the value differs from the object's TypInfo: the parts are divided by @
  // instead of a semicolon, the last divider stays, and a ] follows.
  EXPECT_EQ(model.FindObject(0)->ValDataList[0].TypInfo, "Schalter@1Z:aus@2Z:an@]");
  EXPECT_EQ(model.FindObject(2)->ValDataList[0].ExecType, TValueType::TypeString);
  EXPECT_EQ(model.View(1).ListInfoView, nullptr);

  // All objects: each with the placement of the all-objects view and its
  // first look.
  VisuModel all;
  // A fresh model, so that nothing from the view answers can satisfy the checks. The view number
  // is -1 because this answer belongs to no single view.
  const std::string everything = comText(1020, "*");
  ASSERT_TRUE(ParseViewContents(all, everything, -1, kItemsOfAllViews)) << everything;
  // The six objects of the table and KELLER, which no view brings.
  EXPECT_EQ(all.ObjectCount(), 7);
  for (const Expected& e : expected) {
    const TPSObj* o = all.FindObject(e.index);
    ASSERT_NE(o, nullptr) << e.name;
    expectObject(*o, e);
    // Exactly one entry: unlike after a view answer, no empty placement comes first.
    EXPECT_EQ(texts(o->Views, placementText), std::vector<std::string>{kAll}) << e.name;
    EXPECT_EQ(texts(o->VisuForm, lookText), e.looksOfAll) << e.name;
  }
  // KELLER has no row in the table, so it is checked by hand. It gets the all-objects placement
  // like the others but has no look.
  const TPSObj* cellar = all.FindObject(4);
  ASSERT_NE(cellar, nullptr);
  EXPECT_EQ(cellar->ObjNam, "KELLER");
  EXPECT_EQ(cellar->ValDataList.at(0).Value.asInt(), 0);
  EXPECT_EQ(texts(cellar->Views, placementText), std::vector<std::string>{kAll});
  EXPECT_TRUE(cellar->VisuForm.empty());
}

}  // namespace
