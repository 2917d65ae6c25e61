// The job statements against real peers: HTTP GET in both modes, the SMS
// gateway over HTTPS, the central's script interface, and the bounds and
// encodings that keep a macro's text inside its request.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/interp/JobTexts.h"
#include "engine/core/interp/NetText.h"
#include "engine/core/interp/tests/JobsFixture.h"
#include "testsupport/Ports.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/tests/TestCertificates.h"

namespace engine::interp {
namespace {

using testing::JobHouse;
using testing::JobPeer;

// Runs small macros, written as byte code in hex text, whose statements start network jobs, and
// checks both the request a peer received and the state the macro is left in. This helper writes a
// number in the braces that setCode takes for operands, as in "{12}"; getUrlCode and smsCode build
// whole statements from it. A typical test sets up variables and code, calls runLocked, which
// returns -1 while the macro waits, and then polls until the macro is released. Results have to be
// read after that release. Further tests call the text functions directly, without a peer.
std::string n(std::int32_t v) {
  return "{" + std::to_string(v) + "}";
}

// "$GETURL url, port, result" as OVCompile writes it (no parentheses);
// without a result variable when result < 0. `then` is the code after it.
std::string getUrlCode(std::int32_t url, int port, std::int32_t result, const std::string& then = "") {
  // A port below 256 is written as a one-byte number behind "01 01", a larger one behind "01 02":
  // port 80 gives "01 01 50". The byte 2C is the comma between the operands and FF closes the
  // code.
  std::string code =
      "B9 11 01 08 " + n(url) + " 2C " +
      (port < 256 ? "01 01 " + testing::hexText({static_cast<std::uint8_t>(port)}) : "01 02 " + n(port));
  if (result >= 0) code += " 2C 01 08 " + n(result);
  return code + " " + then + " FF";
}

// Needs a request that holds the empty line; the four characters added keep that line in the
// result.
std::string headerOf(const std::string& request) {
  return request.substr(0, request.find("\r\n\r\n") + 4);
}

TEST(NetworkJobs, GetUrlStoresTheWholeAnswerAndLetsTheMacroGoOn) {
  JobPeer peer({"--mode", "web", "--body", "Hallo Welt"});
  JobHouse house;
  const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue("leer"));
  const std::int32_t url = house.addVariable("U", ValueRecord::textValue("http://127.0.0.1/seite?a=1"));
  const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
  // Operands name variables, so the code gets the index of the object's value variable and not the
  // object's own number.
  house.setCode(macro, getUrlCode(url, peer.port, house.valueIndex(answer)));

  int waitState = 0;
  // The macro stops at the statement and waits for the job, so the answer must not be expected in
  // the variable yet.
  EXPECT_EQ(house.runLocked(macro, &waitState), -1);
  EXPECT_EQ(waitState, kWaitForJob);
  ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
  const std::string text = house.textOf(house.valueIndex(answer));
  // The variable takes the status line and headers as well as the body, so the text starts with
  // the protocol and ends with the ten characters of "Hallo Welt".
  EXPECT_EQ(text.rfind("HTTP/1.0 200", 0), 0u) << text;
  EXPECT_EQ(text.substr(text.size() - 10), "Hallo Welt");
  EXPECT_EQ(peer.request().rfind("GET /seite?a=1 HTTP/1.1\r\n", 0), 0u);
  EXPECT_EQ(house.obj(macro).waiting, 1);  // the periodic work queues it again
}

TEST(NetworkJobs, GetUrlWithoutResultSendsItsRequestOnceInDirectMode) {
  JobPeer peer({"--mode", "web", "--body", "egal"});
  JobHouse house;
  const std::int32_t url = house.addVariable("U", ValueRecord::textValue("http://127.0.0.1/schalte?an"));
  // The marker shows where the macro resumes: the code behind $GETURL sets it to 5, which can
  // happen only once the run gets past that statement.
  const std::int32_t marker = house.addObject("MARKE", ValueRecord::integer(0));
  const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
  // The list just ends: the next statement follows the port directly.
  house.setCode(macro,
                getUrlCode(url, peer.port, -1, "B0 01 08 " + n(house.valueIndex(marker)) + " A9 01 01 05"));

  EXPECT_EQ(house.runLocked(macro), -1);
  ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
  // The second run picks up at the stored place. Had it started from the beginning, it would have
  // met $GETURL again and returned -1.
  EXPECT_EQ(house.runLocked(macro), 1);  // the macro goes on behind the statement
  EXPECT_EQ(house.var(house.valueIndex(marker)).value.number, 5);
  EXPECT_EQ(headerOf(peer.request()),
            "GET /schalte?an HTTP/1.1\r\nHost:127.0.0.1 \r\nContent-Type: text/html, text/plain\r\n\r\n");
  // A repeated request could arrive late, so the count is taken after a pause and not right after
  // the release.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_EQ(peer.requests().size(), 1u);
}

// A macro's URL holding blanks and line breaks reaches the peer encoded in
// both modes: one request line, no header of its own.
TEST(NetworkJobs, UrlTextCannotChangeTheRequest) {
  struct Case {
    const char* url;
    bool result;
  };
  // The first URL goes with a result variable, the second with a leading star and without one,
  // which covers both modes with the same text.
  const Case cases[] = {
      {"http://127.0.0.1/a b HTTP/1.0\r\nX-Evil: 1\r\n", true},
      {"*http://127.0.0.1/a b HTTP/1.0\r\nX-Evil: 1\r\n", false},
  };
  for (const Case& c : cases) {
    JobPeer peer({"--mode", "web", "--body", "ok"});
    JobHouse house;
    const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue(""));
    const std::int32_t url = house.addVariable("U", ValueRecord::textValue(c.url));
    const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
    house.setCode(macro, getUrlCode(url, peer.port, c.result ? house.valueIndex(answer) : -1));
    house.runLocked(macro);
    const std::string request = peer.request();
    // Blanks become %20, CR %0D and LF %0A, while slash and colon stay. The text meant as a second
    // header thus remains part of the path, in front of the real " HTTP/1.1".
    EXPECT_EQ(request.rfind("GET /a%20b%20HTTP/1.0%0D%0AX-Evil:%201%0D%0A HTTP/1.1\r\n", 0), 0u) << c.url;
    EXPECT_EQ(request.find("\r\nX-Evil"), std::string::npos) << c.url;
    EXPECT_TRUE(house.waitFor([&] { return house.released(macro); }));
  }
}

TEST(NetworkJobs, AnswerBeyondTheBoundIsCutWithALogLine) {
  // The peer's 600000 bytes exceed kAnswerLimit. The stored text must have exactly the limit's
  // size, so the cut keeps as much as the bound allows.
  JobPeer peer({"--mode", "web", "--size", "600000"});
  JobHouse house;
  // Files and logging are switched on because the test also looks for the message in the system
  // log.
  house.enableFiles();
  house.state.log.setLoggingOn(true);
  const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue(""));
  const std::int32_t url = house.addVariable("U", ValueRecord::textValue("http://127.0.0.1/gross"));
  const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
  house.setCode(macro, getUrlCode(url, peer.port, house.valueIndex(answer)));
  house.runLocked(macro);
  ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }, 15000));
  EXPECT_EQ(house.textOf(house.valueIndex(answer)).size(), kAnswerLimit);
  EXPECT_NE(house.syslogText().find(kMsgAnswerCut), std::string::npos);
}

TEST(NetworkJobs, UnreachableHostGivesItsErrorText) {
  JobHouse house;
  house.enableFiles();
  house.state.log.setLoggingOn(true);
  const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue(""));
  const std::int32_t url = house.addVariable("U", ValueRecord::textValue("*http://127.0.0.1/x"));
  const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
  // Kept in a local variable so that the reservation lasts until the test ends, beyond the macro's
  // attempt to connect.
  testsupport::ReservedPort unreachable;
  house.setCode(macro, getUrlCode(url, unreachable.port(), house.valueIndex(answer)));
  house.runLocked(macro);
  ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
  // A failed connection still releases the macro, and the failure reaches it as text in the result
  // variable. The log line names the URL as the macro wrote it, star included.
  EXPECT_EQ(house.textOf(house.valueIndex(answer)), "ERROR Host not found");
  EXPECT_NE(house.syslogText().find("Error - Host not found *http://127.0.0.1/x"), std::string::npos);
}

TEST(NetworkJobs, FullSlotTableRetriesAfterTwoSeconds) {
  JobHouse house;
  const std::int32_t url = house.addVariable("U", ValueRecord::textValue("http://127.0.0.1/x"));
  const std::int32_t macro = house.addObject("HOLEN", ValueRecord::integer(0), 'M');
  house.setCode(macro, getUrlCode(url, 80, -1));
  // Claims slots until none is left, so the macro's statement finds the table full.
  std::vector<int> taken;
  while (auto slot = house.jobs.claim()) taken.push_back(*slot);
  EXPECT_EQ(taken.size(), static_cast<std::size_t>(kServedJobSlots));
  EXPECT_EQ(house.runLocked(macro), -1);
  // With the program counter still at 0 the same statement runs again later, so the request is
  // delayed and not lost.
  EXPECT_EQ(house.obj(macro).programCounter, 0);  // not consumed
  // No job exists that could release the macro, so it waits for a time, two seconds from now,
  // instead of for a job.
  EXPECT_EQ(house.obj(macro).waitState, kWaitForTime);
  EXPECT_EQ(house.interp().runtimeOf(&house.obj(macro))->wakeTime, house.interp().localNow() + 2);
  // The slots were claimed by hand and no job will give them back, so the test releases them
  // itself.
  for (int slot : taken) house.jobs.release(slot);
}

// "$SENDSMS(receiver, text, sender, result)".
std::string smsCode(std::int32_t receiver, std::int32_t text, std::int32_t sender, std::int32_t result) {
  // The bytes 28 and 29 are the parentheses around the list and 2C separates its four operands,
  // each of which names a variable through "01 08".
  return "B9 20 28 01 08 " + n(receiver) + " 2C 01 08 " + n(text) + " 2C 01 08 " + n(sender) + " 2C 01 08 " +
         n(result) + " 29 FF";
}

TEST(NetworkJobs, SmsGoesToTheGatewayOverTlsAsItsQuery) {
  const testpki::Files& pki = testpki::files();
  ASSERT_FALSE(pki.caFile.empty());
  // The gateway presents the test server certificate, so the test CA has to be known before the
  // job connects.
  XmlRpc::net::setExtraCaFile(pki.caFile);
  JobPeer gateway(
      {"--mode", "web", "--body", "1234OK 4711\nRest", "--cert", pki.serverCert, "--key", pki.serverKey});
  JobHouse house;
  house.tables.settings.smsCode = "1234567890";
  JobSettings settings;
  settings.smsGateway = "https://localhost:" + std::to_string(gateway.port);
  house.jobs.setSettings(settings);
  const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue(""));
  // The & and = in the receiver would add a parameter of their own to the query. They must arrive
  // as %26 and %3D, while the leading plus stays as it is.
  const std::int32_t receiver = house.addVariable("R", ValueRecord::textValue("+49170&x=1"));
  const std::int32_t text = house.addVariable("T", ValueRecord::textValue("T\xFCr auf?"));
  const std::int32_t sender = house.addVariable("S", ValueRecord::textValue("Mein Haus am See"));
  const std::int32_t macro = house.addObject("SMS", ValueRecord::integer(0), 'M');
  house.setCode(macro, smsCode(receiver, text, sender, house.valueIndex(answer)));

  EXPECT_EQ(house.runLocked(macro), -1);
  ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
  EXPECT_EQ(gateway.request().rfind("GET /sms/SendSMS.php?smscode=1234567890&to=+49170%26x%3D1"
                                    "&from=Mein-Haus-a&text=Tuer%2Bauf%3F HTTP/1.1\r\n",
                                    0),
            0u);
  // Of the body "1234OK 4711" and its second line just "OK 4711" is stored: the leading 1234 and
  // everything from the line break on are dropped.
  EXPECT_EQ(house.textOf(house.valueIndex(answer)), "OK 4711");
  XmlRpc::net::setExtraCaFile("");
}

TEST(NetworkJobs, SmsWithoutAUsableCodeAsksNobody) {
  JobHouse house;
  // Nine digits, one fewer than in the test above, are not accepted as a code.
  house.tables.settings.smsCode = "123456789";
  const std::int32_t answer = house.addObject("ANTWORT", ValueRecord::textValue(""));
  const std::int32_t receiver = house.addVariable("R", ValueRecord::textValue("0170"));
  const std::int32_t text = house.addVariable("T", ValueRecord::textValue("Hallo"));
  const std::int32_t macro = house.addObject("SMS", ValueRecord::integer(0), 'M');
  house.setCode(macro, smsCode(receiver, text, receiver, house.valueIndex(answer)) + " B0 01 08 " +
                           n(house.valueIndex(macro)) + " A1 FF");
  // The failing statement ends the run; nothing of it stays queued.
  EXPECT_EQ(house.runLocked(macro), 0);
  EXPECT_EQ(house.textOf(house.valueIndex(answer)), kSmsNoCode);
  // The refusal comes before a slot is claimed or the job thread is started, so the macro has
  // nothing to wait for and its wait state stays 0.
  EXPECT_EQ(house.jobs.busySlots(), 0);
  EXPECT_FALSE(house.jobs.threadRunning());
  EXPECT_EQ(house.obj(macro).waitState, 0);
}

TEST(JobTexts, SmsTextSenderAndReceiverAreMadeUrlSafe) {
  struct Case {
    std::string text;
    std::string sent;
  };
  // Umlauts and sharp s, given as single ISO-8859-1 bytes, are spelled out. Blank, % and & turn
  // into a plus that is then encoded as %2B, so "% & " gives four of them. Other special
  // characters such as ?, !, # and = get their own codes, and line breaks become %0D%0A.
  const Case texts[] = {
      {"T\xFCr auf?", "Tuer%2Bauf%3F"},
      {"50% & mehr!", "50%2B%2B%2B%2Bmehr%21"},
      {"Nr. #1 \xDF\xC4", "Nr.%2B%231%2BssAe"},
      {"a\r\nHost: x", "a%0D%0AHost:%2Bx"},
      {"k=v", "k%3Dv"},
      {std::string(200, '?'),
       [] {
         std::string s;
         // The limit applies to the encoded text: 106 times the three characters of "%3F" make
         // 318, and the cut leaves no broken escape at the end.
         for (int i = 0; i < 106; ++i) s += "%3F";
         return s;
       }()},
  };
  for (const Case& c : texts) EXPECT_EQ(smsMessageText(c.text), c.sent) << c.text;
  EXPECT_EQ(smsSender(""), "x");
  // The sender is cut to eleven characters and its blanks become hyphens. An empty sender is
  // replaced by "x", as the line above expects.
  EXPECT_EQ(smsSender("Mein Haus am See"), "Mein-Haus-a");
  EXPECT_EQ(smsSender("Haus"), "Haus");
  // Unlike the message text, a query value keeps its plus and turns a blank into %20.
  EXPECT_EQ(encodeQueryValue("+49 170&to=2"), "+49%20170%26to%3D2");
}

TEST(JobTexts, DirectModeTakesTheHostFromTheNinthCharacterOn) {
  struct Case {
    const char* url;
    const char* host;
    const char* path;
  };
  const Case cases[] = {
      {"*http://127.0.0.1/a?b", "127.0.0.1", "/a?b"},
      {"*abc.de/x", "abc.de/x", ""},
      {"http://haus.local/schalter/1", "haus.local", "/schalter/1"},
  };
  for (const Case& c : cases) {
    const DirectRequest r = directRequest(c.url);
    EXPECT_EQ(r.host, c.host) << c.url;
    EXPECT_EQ(r.path, c.path) << c.url;
  }
}

TEST(NetworkJobs, CentralVariableReadStoresTheValueInTheTargetsType) {
  struct Case {
    ValueRecord target;
    const char* answer;
    ValueRecord expected;
  };
  // The peer's answer is text in every case and the target's type decides what becomes of it: 21.5
  // loses its fraction in an integer, "true" becomes 1 in a list and stays a word in a text.
  const Case cases[] = {
      {ValueRecord::integer(0), "21.5", ValueRecord::integer(21)},
      {ValueRecord::realValue(0.0), "21.5", ValueRecord::realValue(21.5)},
      {ValueRecord::list(0), "true", ValueRecord::list(1)},
      {ValueRecord::textValue(""), "true", ValueRecord::textValue("true")},
  };
  for (const Case& c : cases) {
    JobPeer central({"--mode", "script", "--value", c.answer});
    JobHouse house;
    JobSettings settings;
    // The script port comes from the settings, which have to be in place before the macro runs,
    // since the statement itself carries just the host.
    settings.scriptPort = central.port;
    house.jobs.setSettings(settings);
    const std::int32_t target = house.addObject("WERT", c.target);
    const std::int32_t name = house.addVariable("N", ValueRecord::textValue("Anwesend"));
    const std::int32_t host = house.addVariable("H", ValueRecord::textValue("127.0.0.1"));
    const std::int32_t macro = house.addObject("LESEN", ValueRecord::integer(0), 'M');
    house.setCode(macro, "B9 F2 28 01 08 " + n(name) + " 2C 01 08 " + n(house.valueIndex(target)) +
                             " 2C 01 08 " + n(host) + " 29 FF");
    EXPECT_EQ(house.runLocked(macro), -1);
    ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
    // The variable's name goes into the script in double quotes. The request is compared byte for
    // byte: the announced length leaves out the script's final line break, and one more line break
    // follows the script.
    const std::string script =
        "var sysval = dom.GetObject(\"Anwesend\");\r\nvar VARVAL = sysval.State();\r\n";
    EXPECT_EQ(central.request(),
              "POST /Test.exe HTTP/1.1\r\nHost: ccu\r\nContent-Type: text/xml\r\n"
              "Content-Length: " +
                  std::to_string(script.size() - 2) + "\r\n\r\n" + script + "\r\n");
    // The value belongs to tables that the job's side also works on, so it is read under their
    // mutex.
    std::lock_guard lock(house.tablesMutex);
    const ValueRecord& v = house.valueOf(target).value;
    EXPECT_EQ(v.type, c.expected.type) << c.answer;
    if (v.type == ValueType::Real)
      EXPECT_DOUBLE_EQ(v.real, c.expected.real);
    else if (v.type == ValueType::Text)
      EXPECT_EQ(v.text, c.expected.text);
    else
      EXPECT_EQ(v.number, c.expected.number) << c.answer;
  }
}

TEST(NetworkJobs, CentralVariableSetSendsTheValueInItsForm) {
  struct Case {
    std::string valueOperand;  // the operand's bytes
    ValueRecord variable;      // the value variable when the operand names one
    const char* sent;
  };
  // A number written directly in the code is sent bare, as 5, while a text variable is sent in
  // double quotes.
  const Case cases[] = {
      {"01 01 05", {}, "5"},
      {"", ValueRecord::textValue("da"), "\"da\""},
  };
  for (const Case& c : cases) {
    JobPeer central({"--mode", "script", "--value", "x"});
    JobHouse house;
    JobSettings settings;
    settings.scriptPort = central.port;
    house.jobs.setSettings(settings);
    const std::int32_t name = house.addVariable("N", ValueRecord::textValue("Modus"));
    const std::int32_t value = house.addVariable("V", c.variable);
    // A case without operand bytes takes its value from the variable V. In the other case V exists
    // too, but the code does not refer to it.
    const std::string operand = c.valueOperand.empty() ? "01 08 " + n(value) : c.valueOperand;
    const std::int32_t macro = house.addObject("SETZEN", ValueRecord::integer(0), 'M');
    house.setCode(macro, "B9 F1 28 01 08 " + n(name) + " 2C " + operand + " 29 FF");
    EXPECT_EQ(house.runLocked(macro), -1);
    ASSERT_TRUE(house.waitFor([&] { return house.released(macro); }));
    const std::string request = central.request();
    // The empty line in front of the script ties the match to the start of the body; the header
    // lines before it are not compared here.
    EXPECT_NE(request.find("\r\n\r\nvar sysval = dom.GetObject(\"Modus\");\r\nvar Result = sysval.State(" +
                           std::string(c.sent) + ");\r\n"),
              std::string::npos)
        << request;
  }
}

TEST(NetworkJobsThreads, StopBreaksOffAJobWithinASecond) {
  JobPeer central({"--mode", "silent"});
  JobHouse house;
  JobSettings settings;
  settings.scriptPort = central.port;
  house.jobs.setSettings(settings);
  // The starting value 7 would show any write by the broken-off job.
  const std::int32_t target = house.addObject("WERT", ValueRecord::integer(7));
  const std::int32_t name = house.addVariable("N", ValueRecord::textValue("Anwesend"));
  const std::int32_t macro = house.addObject("LESEN", ValueRecord::integer(0), 'M');
  // "$GETCCUSYSVAR name, target": without a host the list has no parentheses.
  house.setCode(macro, "B9 F2 01 08 " + n(name) + " 2C 01 08 " + n(house.valueIndex(target)) + " FF");
  house.runLocked(macro);
  // Waiting for the request makes sure that the job has sent it and is held up by the silent peer
  // when stop() is called.
  ASSERT_FALSE(central.request().empty());  // the job waits for its answer now
  const auto start = std::chrono::steady_clock::now();
  house.jobs.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(house.jobs.threadRunning());
  // stop() must also give back the slot of the job it broke off, or the table would have one place
  // fewer afterwards.
  EXPECT_EQ(house.jobs.busySlots(), 0);
  // Read without the tables' mutex, since the job thread has ended by now.
  EXPECT_EQ(house.valueOf(target).value.number, 7);
}

}  // namespace
}  // namespace engine::interp
