/*
 * Checks the update query from the inside out: first the reading of a reply's markers and of an
 * HTTP answer, then whole CheckUpdate calls against a local Python server that logs each request.
 * Results 0 to 2 come from a reply, while -1 stands for a failed request.
 */
#include "configurator/shell/core/CheckUpdate.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/SettingsStore.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

// OK=1 alone gives 1, and UPDATE=1 raises it to 2 unless it stands at the very start of the reply.
// Hence "UPDATE=1;OK=1" gives 1 but "xUPDATE=1 OK=1" gives 2. Without OK=1 the result is 0, and
// case matters.
TEST(UpdateAnswer, MarkersOfTheReply) {
  const std::pair<const char*, int> cases[] = {
      {"OK=1", 1}, {"OK=1;UPDATE=1", 2}, {"UPDATE=1", 0}, {"UPDATE=1;OK=1", 1}, {"xUPDATE=1 OK=1", 2},
      {"", 0},     {"OK=0", 0},          {"ok=1", 0},
  };
  for (auto [reply, result] : cases) EXPECT_EQ(updateAnswer(reply), result) << reply;
  EXPECT_EQ(checkUpdatePath(), "/software/CheckUpdate.php?VERS=k-varenta&REL=210616");
}

TEST(UpdateAnswer, BodyOfTheHttpAnswer) {
  std::string body;
  EXPECT_TRUE(httpAnswerBody("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nOK=1", body));
  EXPECT_EQ(body, "OK=1");
  // The two chunks "OK" and "=1" are joined without their size lines.
  EXPECT_TRUE(httpAnswerBody(
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nOK\r\n2\r\n=1\r\n0\r\n\r\n", body));
  EXPECT_EQ(body, "OK=1");
  // Refused are statuses other than 200, text without a status line, a header without its closing
  // blank line, and a chunk size that is not hexadecimal.
  for (const char* bad :
       {"HTTP/1.1 404 Not Found\r\n\r\nOK=1", "HTTP/1.1 500 x\r\n\r\nOK=1", "OK=1", "HTTP/1.1 200 OK\r\n",
        "*ERROR - Invalid Socket", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nOK=1"})
    EXPECT_FALSE(httpAnswerBody(bad, body)) << bad;
}

// The stand-in server answering every GET with status and body.
struct Server {
  // log is declared before child, so it is initialised in time to be passed as an argument. The
  // child's first line of output is the port it listens on.
  Server(testsupport::TempDir& dir, int status, const std::string& body)
      : log(dir.file("requests.log")),
        child({"/usr/bin/python3", ORV_SOURCE_DIR "/configurator/shell/core/tests/update_check_server.py",
               log, std::to_string(status), body}) {
    port = child.waitForLine("");
  }
  std::string address() const { return "127.0.0.1:" + port; }
  std::string log;
  testsupport::Child child;
  std::string port;
};

TEST(CheckUpdate, AsksTheServerWithTheExactRequestLine) {
  testsupport::TempDir dir;
  struct Case {
    int status;
    const char* body;
    int result;
  };
  // The 404 case carries a body that would give 2, which shows that the status is judged before
  // the body.
  for (Case c : {Case{200, "OK=1", 1}, Case{200, "OK=1\nUPDATE=1", 2}, Case{200, "UPDATE=1", 0},
                 Case{404, "OK=1;UPDATE=1", -1}, Case{500, "", -1}}) {
    Server server(dir, c.status, c.body);
    ASSERT_FALSE(server.port.empty());
    EXPECT_EQ(CheckUpdate(server.address()), c.result) << c.status << " " << c.body;
    EXPECT_EQ(dir.read("requests.log"), "GET /software/CheckUpdate.php?VERS=k-varenta&REL=210616 HTTP/1.1\n");
    // The whole log is compared with a single line, so it must start empty for the next case.
    std::filesystem::remove(server.log);
  }
}

TEST(CheckUpdate, FailuresAnswerMinusOne) {
  testsupport::ReservedPort closed;
  EXPECT_EQ(CheckUpdate("127.0.0.1:" + std::to_string(closed.port())), -1);
  EXPECT_EQ(CheckUpdate(""), -1);
  // 99999 is above the highest TCP port, 65535.
  EXPECT_EQ(CheckUpdate("127.0.0.1:99999"), -1);

  // A server that takes the connection and never answers: the time-out.
  testsupport::ListeningSocket hung;
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(CheckUpdate("127.0.0.1:" + std::to_string(hung.port()), 300), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

TEST(CheckUpdate, TakesTheServerFromTheUpdatersSetting) {
  // The temporary home must exist before the store is opened, so that the setting is written
  // there. It must also be saved before CheckUpdate() is called, which gets no address and has to
  // read it.
  testsupport::TempHome home;
  testsupport::TempDir dir;
  Server server(dir, 200, "OK=1 UPDATE=1");
  platform::SettingsStore settings("Updaters\\SETTINGS");
  settings.writeString("UpdateServer", server.address());
  ASSERT_TRUE(settings.save());
  EXPECT_EQ(CheckUpdate(), 2);
}

}  // namespace
}  // namespace shell
