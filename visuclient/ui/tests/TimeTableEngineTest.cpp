// The three time tables through the real Taskrunner: fetched, passed
// through their dialogs with OK and no change, sent back and fetched again.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <QPushButton>

#include "platform/qt/testing/WidgetTesting.h"
#include "visuclient/core/tests/TaskrunnerConnection.h"
#include "visuclient/ui/AnwSimTabF.h"
#include "visuclient/ui/MakroTimesTabF.h"
#include "visuclient/ui/ObjTimeTableF.h"

namespace visutest {
namespace {

using namespace std::chrono_literals;

class TimeTableRoundTrip : public TaskrunnerConnection {
 protected:
  void SetUp() override {
    platform::qt::harness::ensureApplication();
    startEngine();
    if (HasFatalFailure()) return;
    conn->StartIP = "127.0.0.1:" + std::to_string(settings.Config.IPPortCent);
    conn->FormShow();
    settings.Config.ShowAllObjects = true;
    ASSERT_TRUE(conn->LoadViewList());
    ASSERT_TRUE(conn->LoadView(-99));
  }
  visu::TPSObj& object(const std::string& name) {
    for (int i = 0; i < model.ObjectCount(); ++i)
      if (model.Object(i).ObjNam == name) return model.Object(i);
    ADD_FAILURE() << name << " not loaded";
    return model.Object(0);
  }
  std::string code(int c, const std::string& request = " ") {
    const visu::EngineLink::Answer a =
        link->command(c, request, 8192, "127.0.0.1", settings.Config.IPPortCent);
    EXPECT_EQ(a.result, 1) << c;
    return a.text;
  }
  // The table of the read code once it is what done() wants; the engine
  // reads a rewritten table file in its periodic work.
  std::string fetchUntil(int readCode, const std::string& request,
                         const std::function<bool(const std::string&)>& done) {
    std::string text;
    for (int i = 0; i < 200; ++i) {
      text = code(readCode, request);
      if (done(text)) return text;
      std::this_thread::sleep_for(50ms);
    }
    ADD_FAILURE() << "the table never became what was sent: " << text;
    return text;
  }
  // The dialog shown with the text, OK clicked: the text it gives.
  template <class Dialog>
  std::string throughDialog(const std::string& text, const char* okName) {
    Dialog d(model, port);
    d.AllData = text;
    EXPECT_TRUE(d.FormShow());
    d.show();
    platform::qt::harness::processEvents();
    d.template findChild<QPushButton*>(QString::fromLatin1(okName))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(port.shown().empty());
    return d.AllData;
  }

  // Sends the table, then another one, then the first fetch as the dialog
  // made it; the fetch after that is compared with the first.
  void roundTrip(int readCode, const std::string& request, int writeCode, const std::string& seed,
                 const std::string& other,
                 const std::function<std::string(const std::string&)>& passThrough) {
    auto nonEmpty = [](const std::string& t) { return t.rfind("0;", 0) != 0; };
    code(writeCode, seed);
    const std::string first = fetchUntil(readCode, request, nonEmpty);
    code(writeCode, other);
    fetchUntil(readCode, request, [&](const std::string& t) { return nonEmpty(t) && t != first; });
    const std::string back = passThrough(first);
    ASSERT_FALSE(back.empty());
    code(writeCode, back);
    EXPECT_EQ(fetchUntil(readCode, request, [&](const std::string& t) { return t == first; }), first)
        << "sent back: " << back;
  }
};

TEST_F(TimeTableRoundTrip, TablesComeBackAsTheEngineGaveThem) {
  visu::TPSObj& lamp = object("STEHLAMPE");
  object("KELLER");
  object("KLINGEL");
  const std::string index = std::to_string(lamp.ObjIdxMain);

  // 1110 answers "n;index;" first: the empty table of an object.
  auto objNonEmpty = [&](const std::string& t) { return t.rfind("0;", 0) != 0; };
  code(1111, "O&STEHLAMPE&2;1&62&25200&0;0&65&90002&0;");
  const std::string first = fetchUntil(1110, index, objNonEmpty);
  EXPECT_EQ(first, "2;" + index + ";62&25200&0&1;65&90002&0&0;");
  code(1111, "O&STEHLAMPE&0");
  fetchUntil(1110, index, [&](const std::string& t) { return !objNonEmpty(t); });
  const std::string back = throughDialog<visu::TObjTimeTableF>(first, "OKBt");
  code(1111, back);
  EXPECT_EQ(fetchUntil(1110, index, objNonEmpty), first) << back;

  roundTrip(1120, " ", 1121, "2;62&90001&-1&STEHLAMPE&1&600&-1;127&64800&79200&KELLER&0&0&1800;",
            "1;1&60&-1&KELLER&1&0&-1;",
            [&](const std::string& text) { return throughDialog<visu::TAnwSimTabF>(text, "OKBtn"); });
  roundTrip(1130, " ", 1131, "2;1&90002&KLINGEL;32&25200&KLINGEL;", "1;64&60&KLINGEL;",
            [&](const std::string& text) { return throughDialog<visu::TMakroTimesTabF>(text, "OKBtn"); });
  conn->ProgramEnd();
}

}  // namespace
}  // namespace visutest
