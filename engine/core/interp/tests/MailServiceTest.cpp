// Mail through aiosmtpd over STARTTLS and TLS: the mail's header and body,
// the queue's split into one job per recipient, the mail thread's result
// ring, and a stop while a mail is under way.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/interp/MailService.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/tests/JobsFixture.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/tests/TestCertificates.h"

namespace engine::interp {
namespace {

using testing::House;
using testing::JobPeer;

// Sends mails through sendMailMessage, queueMail and a MailService thread and compares what
// arrives with what was asked for. MailPeer starts the Python peer, reads its port from its output
// and later parses the printed lines, where mail data stands as hex. The Mail fixture registers
// the test CA around its tests, so TLS connections to that peer can be verified. The queue tests
// need no peer: they look at the jobs in the House's mailQueue. The thread tests push jobs, start
// the thread and judge it by mailThreadRunning and the newest entry of mailResults.
const std::string kSmtpPeer = std::string(SMTP_PEER_DIR) + "/SmtpPeer.py";

// Two digits make one byte, so "4142" becomes "AB". The condition i + 1 < size drops an odd last
// digit, and std::stoi throws on a pair that does not start with a hex digit.
std::string unhex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t eol = text.find('\n', at);
    // A last line without its line break may still be on its way from the child process, so it is
    // left out until a later call finds it complete.
    if (eol == std::string::npos) break;
    if (text.compare(at, prefix.size(), prefix) == 0)
      out.push_back(text.substr(at + prefix.size(), eol - at - prefix.size()));
    at = eol + 1;
  }
  return out;
}

// aiosmtpd in one security mode, with the log-in user/secret.
struct MailPeer {
  explicit MailPeer(const char* mode)
      : process({"/usr/bin/python3", kSmtpPeer, "--mode", mode, "--cert", testpki::files().serverCert,
                 "--key", testpki::files().serverKey, "--user", "user", "--password", "secret"}) {
    // Construction waits for the port line, so a test can connect as soon as the object exists.
    // Text without a number gives port 0.
    port = std::atoi(process.waitForLine("PORT ").c_str());
  }
  // The data of the first `count` mails; fewer when they did not come.
  std::vector<std::string> mails(std::size_t count, int waitMs = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    std::vector<std::string> data;
    // Each round parses the whole output again and replaces data, so no mail is counted twice. The
    // result can hold more than `count` mails when more have been printed.
    while ((data = linesStarting(process.out(), "MAIL-DATA ")).size() < count &&
           std::chrono::steady_clock::now() < end)
      process.waitForLine("\x7f", 100);
    // Decoding waits until the loop is over, because every round overwrites data with the hex
    // text.
    for (std::string& d : data) d = unhex(d);
    return data;
  }
  std::string printed() { return process.out(); }
  peer::ChildProcess process;
  int port = 0;
};

class Mail : public ::testing::Test {
 protected:
  // The ASSERT is fatal in SetUp, so gtest skips the test body when the certificates could not be
  // made.
  void SetUp() override {
    ASSERT_FALSE(testpki::files().caFile.empty());
    XmlRpc::net::setExtraCaFile(testpki::files().caFile);
  }
  void TearDown() override { XmlRpc::net::setExtraCaFile(""); }

  static MailSettings settingsFor(int port, int security) {
    MailSettings s;
    s.server = "localhost";
    s.port = port;
    s.security = security;
    s.authenticate = true;
    s.login = "user";
    s.password = "secret";
    s.sender = "<Haus>haus@example.org";
    return s;
  }
};

TEST_F(Mail, MessageCarriesItsHeaderOverStartTlsAndTls) {
  struct Case {
    const char* mode;
    int security;
  };
  // Each peer mode is paired with the client's setting for it: 2 for STARTTLS, 1 for TLS from the
  // start.
  for (const Case c : {Case{"starttls", 2}, Case{"tls", 1}}) {
    MailPeer peer(c.mode);
    // The subject is longer than the client passes on: of these 70 characters 63 are expected in
    // the header.
    const std::string subject(70, 's');
    std::string error;
    EXPECT_EQ(sendMailMessage(settingsFor(peer.port, c.security), {},
                              {"alarm@example.org", subject, "Zeile 1<<Zeile 2", ""}, "", error),
              kMailSent)
        << c.mode << ": " << error;
    const auto mails = peer.mails(1);
    ASSERT_EQ(mails.size(), 1u) << c.mode;
    const std::string& m = mails[0];
    const std::size_t end = m.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    // Taking two characters past `end` keeps the line break of the last header line, so whole
    // lines are compared. The body starts at end + 4, behind the empty line.
    std::string header = m.substr(0, end + 2);
    ASSERT_EQ(header.rfind("Date: ", 0), 0u);
    // The date changes with every run, so just its name and place are checked. The remaining lines
    // must match exactly, order included.
    header.erase(0, header.find("\r\n") + 2);
    EXPECT_EQ(header,
              "From: Haus <haus@example.org>\r\nX-Mailer: PC\r\nTo: <alarm@example.org>\r\nSubject: " +
                  subject.substr(0, 63) +
                  "\r\nMIME-Version: 1.0\r\nContent-type: text/plain; charset=\"ISO-8859-1\"\r\n"
                  "Content-Transfer-Encoding: 7bit\r\n")
        << c.mode;
    // The client closes the text with one empty line before the final dot.
    EXPECT_EQ(m.substr(end + 4), "Zeile 1\r\nZeile 2\r\n\r\n") << c.mode;
    EXPECT_NE(peer.printed().find("MAIL-LOGIN user"), std::string::npos);
    EXPECT_NE(peer.printed().find(" tls\n"), std::string::npos) << c.mode;
  }
}

TEST_F(Mail, CredentialsTooLongGiveWayToTheDefaults) {
  MailPeer peer("starttls");
  MailSettings s = settingsFor(peer.port, 2);
  // With a login of 64 characters the pair given as second argument has to be used. The peer was
  // started with that pair, so kMailSent shows that it was taken.
  s.login = std::string(64, 'u');
  s.password = "";
  std::string error;
  EXPECT_EQ(sendMailMessage(s, {"user", "secret"}, {"a@example.org", "Test", "Text", ""}, "", error),
            kMailSent)
      << error;
}

TEST_F(Mail, IncompleteMailIsNotSent) {
  const MailSettings s = settingsFor(25, 0);
  const MailMessage full{"a@example.org", "Betreff", "Text", ""};
  struct Case {
    MailSettings settings;
    MailMessage message;
  };
  MailSettings noServer = s, noSender = s;
  noServer.server.clear();
  noSender.sender.clear();
  // Each case lacks one thing: server, sender, recipient, subject or text. The other fields stay
  // filled, so the result can be traced to the one that is gone.
  const Case cases[] = {
      {noServer, full},
      {noSender, full},
      {s, {"", "Betreff", "Text", ""}},
      {s, {"a@example.org", "", "Text", ""}},
      {s, {"a@example.org", "Betreff", "", ""}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(sendMailMessage(c.settings, {}, c.message, "", error), kMailIncomplete);
  }
}

// Relative names, with or without a subfolder, are joined to the folder, and a path with a drive
// letter stays as it is. A path that climbs out through ".." gives nullopt, while two dots inside
// a name, as in "a..b", are ordinary characters.
TEST(MailAttachments, BareNamesComeFromTheWriteFolder) {
  const std::string folder = "/data/haus/";
  EXPECT_EQ(mailAttachmentPath("foto.jpg", folder), "/data/haus/foto.jpg");
  EXPECT_EQ(mailAttachmentPath("bilder/foto.jpg", folder), "/data/haus/bilder/foto.jpg");
  EXPECT_EQ(mailAttachmentPath("C:\\Bilder\\a.jpg", folder), "C:\\Bilder\\a.jpg");
  EXPECT_EQ(mailAttachmentPath("../geheim.txt", folder), std::nullopt);
  EXPECT_EQ(mailAttachmentPath("a/../../b", folder), std::nullopt);
  EXPECT_EQ(mailAttachmentPath("a..b", folder), "/data/haus/a..b");
}

TEST(MailQueue, OneJobPerRecipient) {
  struct Case {
    const char* alarm;
    const char* recipients;
    int result;
    std::vector<std::string> queued;
  };
  const Case cases[] = {
      {"alarm@example.org", "a@b.de;abc;c@d.de", kMailQueued, {"a@b.de", "c@d.de"}},
      {"alarm@example.org", " a@b.de ; c@d.de ", kMailQueued, {"a@b.de", "c@d.de"}},
      {"alarm@example.org", "a@b.de;;c@d.de", kMailQueued, {"a@b.de"}},
      {"alarm@example.org", "kurz", kMailQueued, {"alarm@example.org"}},
      {"", "a@b.de;c@d.de", kMailOff, {}},
      {"a@b.c", "a@b.de", kMailOff, {}},
  };
  for (const Case& c : cases) {
    House house;
    house.state.config.alarmMailAddress = c.alarm;
    EXPECT_EQ(queueMail(house.state, c.recipients, "Betreff", "Text"), c.result) << c.recipients;
    std::vector<std::string> queued;
    for (const MailJob& job : house.state.mailQueue.takeAll()) {
      queued.push_back(job.recipients);
      EXPECT_EQ(job.subject, "Betreff");
    }
    EXPECT_EQ(queued, c.queued) << c.recipients;
  }
}

TEST(MailQueue, FullQueueTakesNothing) {
  House house;
  house.state.config.alarmMailAddress = "alarm@example.org";
  for (int i = 0; i < 20; ++i) ASSERT_EQ(queueMail(house.state, "", "x", "y"), kMailQueued);
  // One place is left: the second recipient does not fit.
  EXPECT_EQ(queueMail(house.state, "a@b.de;c@d.de", "x", "y"), kMailQueued);
  // 20 jobs from the loop and one from the split list make 21, the capacity. The call before still
  // reports kMailQueued because one of its two recipients found a place.
  EXPECT_EQ(house.state.mailQueue.size(), kMailQueueCapacity);
  EXPECT_EQ(queueMail(house.state, "a@b.de", "x", "y"), kMailQueueFull);
}

TEST_F(Mail, MailThreadSendsEveryRecipientAndKeepsItsResult) {
  MailPeer peer("starttls");
  House house;
  house.state.config.mail = settingsFor(peer.port, 2);
  MailService mail(house.state);
  // Pushed straight into the queue, past queueMail, so one job keeps two recipients and the thread
  // itself has to split them.
  house.state.mailQueue.push({"a@example.org;b@example.org", "Betreff", "Text", {}});
  house.state.mailQueue.push({"c@example.org", "", "Text", {}});
  EXPECT_EQ(mail.startMailThread(), 0);
  // Polls for at most 500 times 20 ms, ten seconds, and returns false if the thread is still
  // running then.
  auto idle = [&] {
    for (int i = 0; i < 500 && house.state.mailThreadRunning.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !house.state.mailThreadRunning.load();
  };
  ASSERT_TRUE(idle());
  EXPECT_EQ(peer.mails(2).size(), 2u);
  const auto envelopes = linesStarting(peer.printed(), "MAIL-ENVELOPE ");
  ASSERT_EQ(envelopes.size(), 2u);
  EXPECT_EQ(envelopes[0], "haus@example.org a@example.org");
  EXPECT_EQ(envelopes[1], "haus@example.org b@example.org");
  // Index 0 is the newest result. The text before " ->" is cut off, and a line without that mark
  // would make substr throw. Both recipients share one result line because they came in one job.
  std::string first = house.state.mailResults()[0];
  EXPECT_EQ(first.substr(first.find(" ->")), " -> OK<<a@example.org;b@example.org<<Betreff");
  // A job without subject is not sent.
  EXPECT_EQ(mail.startMailThread(), 0);
  ASSERT_TRUE(idle());
  first = house.state.mailResults()[0];
  EXPECT_EQ(first.substr(first.find(" ->")), " ->100<<c@example.org<<");
  EXPECT_EQ(mail.startMailThread(), -1);  // nothing waits
}

TEST(MailThreads, StopBreaksOffAMailWithinASecond) {
  JobPeer silent({"--mode", "silent"});
  House house;
  house.state.config.mail.server = "127.0.0.1";
  house.state.config.mail.port = silent.port;
  house.state.config.mail.sender = "haus@example.org";
  MailService mail(house.state);
  house.state.mailQueue.push({"a@example.org", "Betreff", "Text", {}});
  ASSERT_EQ(mail.startMailThread(), 0);
  // Gives the thread time to reach the peer. The check that follows makes sure stop() meets a mail
  // still under way; with a finished thread the time limit would prove nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_TRUE(house.state.mailThreadRunning.load());  // waiting for the greeting
  const auto start = std::chrono::steady_clock::now();
  mail.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(house.state.mailThreadRunning.load());
  // A mail broken off still leaves its line in the results, and that line must not report success.
  const std::string line = house.state.mailResults()[0];
  EXPECT_EQ(line.find(" OK<<"), std::string::npos) << line;
}

}  // namespace
}  // namespace engine::interp
