/*
 * Sends mails with CSmtp to peers that run as separate Python processes and checks what they
 * received. SmtpPeer.py plays a full server with TLS and log-in, while SmtpScriptPeer.py gives the
 * replies that a test prescribes, so that one step can be made to fail. A peer prints its port
 * first and then a prefixed line for each thing that happens, which linesOf() picks out of the
 * output afterwards. CSmtp reports errors by throwing ECSmtp, and codeOf() turns that into a
 * number that can be compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "HexText.h"
#include "TestCertificates.h"
#include "xmlrpc/Base64.h"
#include "xmlrpc/CSmtp.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

const std::string kServerPeer = std::string(NET_PEER_DIR) + "/SmtpPeer.py";
const std::string kScriptPeer = std::string(NET_PEER_DIR) + "/SmtpScriptPeer.py";

// The ECSmtp code that f raises, or 0.
int codeOf(const std::function<void()>& f) {
  // ECSmtp alone is caught; another kind of exception passes through and fails the test.
  try {
    f();
  } catch (const ECSmtp& e) {
    return e.GetErrorNum();
  }
  return 0;
}

// Every line of the peer's output that begins with prefix, without it.
std::vector<std::string> linesOf(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t eol = out.find('\n', at);
    // A last line without its line break may be half printed and is left out: "C DATA\nC QU" with
    // the prefix "C " gives just "DATA".
    if (eol == std::string::npos) break;
    // A prefix holds no line break, so a match lies wholly inside the line and the length computed
    // from it cannot drop below zero.
    if (out.compare(at, prefix.size(), prefix) == 0)
      lines.push_back(out.substr(at + prefix.size(), eol - at - prefix.size()));
    at = eol + 1;
  }
  return lines;
}

// A peer process and the port it printed.
struct Peer {
  peer::ChildProcess process;
  std::string port;
  // Waits for the port line, so the constructor returns when a client can be pointed at the peer.
  // If no such line came, port is empty.
  explicit Peer(std::vector<std::string> argv) : process(argv) { port = process.waitForLine("PORT "); }
  // std::stoi throws on an empty port, so assert first that there is one if the failure should be
  // readable.
  unsigned short portNumber() const { return static_cast<unsigned short>(std::stoi(port)); }
  // Everything printed once the peer has ended (or after it was stopped).
  std::string finish(int waitMs = 15000) {
    process.wait(waitMs);
    return process.out();
  }
};

// Starts the scripted peer with the given options on top of its defaults. In the text for --ehlo a
// bar separates the lines of the reply, and --reply STEP=text replaces the reply of one step.
Peer scriptPeer(std::vector<std::string> extra = {}) {
  std::vector<std::string> argv = {ORV_PYTHON, kScriptPeer};
  argv.insert(argv.end(), extra.begin(), extra.end());
  return Peer(argv);
}

// Gives the client all that a valid mail needs except text. Tests call it first and then change
// the one thing they are about; AddRecipient adds to the recipient set here, while the setters
// replace.
void fill(CSmtp& client, unsigned short port, unsigned char security = CSmtp::kPlain,
          const char* server = "127.0.0.1") {
  client.SetSMTPServer(server, port, true);
  client.SetSecurityType(security);
  client.SetLogin("user");
  client.SetPassword("secret");
  client.SetSenderMail("haus@example.org");
  client.SetSenderName("Haus");
  client.AddRecipient("alarm@example.org", "Alarm");
  client.SetSubject("Fenster offen");
  client.SetXMailer("Orvantium");
  client.SetXPriority(3);
}

// Files in a temporary folder, removed with it.
struct TempFolder {
  std::string path;
  TempFolder() {
    // mkdtemp writes the final name over the six X, so this must be an array of our own and not a
    // string literal.
    char pattern[] = "/tmp/orv-mail-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name, const std::string& bytes) const {
    std::string full = path + "/" + name;
    // The temporary stream is closed at the end of the statement, so the file is complete when its
    // path is returned.
    std::ofstream(full, std::ios::binary) << bytes;
    return full;
  }
  std::string file(const std::string& name, std::size_t size) const {
    std::string full = path + "/" + name;
    // Creates the file empty and then stretches it; the added bytes read as zero. Callers pass
    // std::size_t{...} to pick this overload.
    std::filesystem::resize_file(file(name, ""), size);
    return full;
  }
};

std::string randomBytes(std::size_t n, unsigned seed) {
  // A fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 random(seed);
  std::string out(n, '\0');
  for (char& c : out) c = static_cast<char>(random());
  return out;
}

class SmtpClient : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(testpki::files().caFile.empty()) << "openssl could not make the test certificates";
    // The certificates come from a CA that exists for the tests alone, so it has to be made known
    // before a TLS connection can succeed. TearDown takes it back, which keeps the setting from
    // reaching other tests in the same process.
    XmlRpc::net::setExtraCaFile(testpki::files().caFile);
  }
  void TearDown() override { XmlRpc::net::setExtraCaFile(""); }
};

}  // namespace

TEST_F(SmtpClient, MailReachesAiosmtpdInEachSecurityTypeWithLoginAndPlain) {
  const testpki::Files& pki = testpki::files();
  TempFolder folder;
  const std::string photo = randomBytes(3000, 1);
  const std::string photoPath = folder.file("foto.jpg", photo);
  struct Case {
    const char* mode;
    unsigned char security;
    const char* server;
  } modes[] = {{"plain", CSmtp::kPlain, "127.0.0.1"},
               {"starttls", CSmtp::kStartTls, "localhost"},
               {"tls", CSmtp::kTls, "127.0.0.1"}};
  for (const Case& m : modes) {
    // Three security types times two mechanisms make six runs, each with a new peer. The peer
    // offers a single mechanism, so the client's own preference plays no part.
    for (const char* mechanism : {"LOGIN", "PLAIN"}) {
      SCOPED_TRACE(std::string(m.mode) + " " + mechanism);
      Peer server({ORV_PYTHON, kServerPeer, "--mode", m.mode, "--cert", pki.serverCert, "--key",
                   pki.serverKey, "--user", "user", "--password", "secret", "--mechanisms", mechanism});
      ASSERT_FALSE(server.port.empty()) << server.process.err();
      {
        CSmtp client;
        fill(client, server.portNumber(), m.security, m.server);
        client.AddMsgLine("Das Fenster im Bad ist offen.");
        // A line with nothing but a dot ends a mail in SMTP. The client has to double it, and the
        // server takes the extra dot away again.
        client.AddMsgLine(".");
        client.AddAttachment(photoPath.c_str());
        EXPECT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
        EXPECT_EQ(codeOf([&] { client.Close(); }), 0);
      }
      // The peer is another process and may print the mail after Send has returned, so its line is
      // awaited before the output is read.
      server.process.waitForLine("MAIL-DATA ");
      const std::string out = server.finish(200);
      ASSERT_EQ(linesOf(out, "MAIL-ENVELOPE ").size(), 1u) << out << server.process.err();
      EXPECT_EQ(linesOf(out, "MAIL-ENVELOPE ")[0], "haus@example.org alarm@example.org");
      // The last word tells whether the log-in came over TLS; with STARTTLS it must, so the client
      // has to switch before it logs in.
      EXPECT_EQ(linesOf(out, "MAIL-LOGIN ")[0],
                std::string("user ") + mechanism + (std::string(m.mode) == "plain" ? " plain" : " tls"));
      const std::vector<std::string> parts = linesOf(out, "MAIL-PART ");
      ASSERT_EQ(parts.size(), 1u);
      const std::string prefix = "foto.jpg image/jpg ";
      ASSERT_EQ(parts[0].compare(0, prefix.size(), prefix), 0) << parts[0];
      // Compared inside EXPECT_TRUE, so a failure does not print 3000 raw bytes.
      EXPECT_TRUE(unhex(parts[0].substr(prefix.size())) == photo);
      const std::string data = unhex(linesOf(out, "MAIL-DATA ")[0]);
      EXPECT_NE(data.find("\r\nDas Fenster im Bad ist offen.\r\n.\r\n--"),
                std::string::npos);  // unstuffed by the server
    }
  }
}

TEST_F(SmtpClient, SendsTheMailTextExactly) {
  TempFolder folder;
  // Attachments are encoded 54 bytes to a line, which gives 72 characters. 108 bytes are exactly
  // two lines, and the expected text then has an empty line behind them; "abc" is one short line,
  // and the empty file below leaves just a line break.
  const std::string bytes108 = randomBytes(108, 2), small = "abc";
  // The type follows the file name's ending in any letter case, as plan.PNG shows. The ending jpeg
  // is not among the known ones and gets text/plain, like pdf.
  const std::string paths[] = {folder.file("foto.jpg", bytes108), folder.file("plan.PNG", small),
                               folder.file("bild.jpeg", small), folder.file("doc.pdf", std::string())};
  Peer server = scriptPeer({"--ehlo", "250-peer.test|250 8BITMIME"});  // no AUTH: sent without log-in
  ASSERT_FALSE(server.port.empty());
  {
    CSmtp client;
    fill(client, server.portNumber());
    client.AddRecipient("zweit@example.org");
    client.AddMsgLine("Zeile 1");
    client.AddMsgLine(".");
    client.AddMsgLine("zwei\r\n.\r\nQUIT");
    for (const std::string& p : paths) client.AddAttachment(p.c_str());
    ASSERT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
    // A second mail on the same connection; the lists stay as they were.
    client.AddMsgLine(nullptr);
    // The null line before this counts as an empty line and joins the lines of the first mail,
    // which the client has kept.
    ASSERT_EQ(codeOf([&] { client.Send(); }), 0);
    ASSERT_EQ(codeOf([&] { client.Close(); }), 0);
  }
  const std::string out = server.finish();
  std::vector<std::string> commands = linesOf(out, "C ");
  ASSERT_GE(commands.size(), 1u);
  // Just the start is fixed, since the name the client gives after EHLO is not under the test's
  // control.
  EXPECT_EQ(commands[0].compare(0, 5, "EHLO "), 0);
  commands.erase(commands.begin());
  // The second mail starts with MAIL FROM and no new EHLO, so the connection was reused. The
  // single QUIT comes from Close; the destructor must not send another.
  const std::vector<std::string> expected = {"MAIL FROM:<haus@example.org>",
                                             "RCPT TO:<alarm@example.org>",
                                             "RCPT TO:<zweit@example.org>",
                                             "DATA",
                                             "MAIL FROM:<haus@example.org>",
                                             "RCPT TO:<alarm@example.org>",
                                             "RCPT TO:<zweit@example.org>",
                                             "DATA",
                                             "QUIT"};
  EXPECT_EQ(commands, expected);
  const std::vector<std::string> mails = linesOf(out, "DATA ");
  ASSERT_EQ(mails.size(), 2u);
  const std::string data = unhex(mails[0]);
  // The date differs from run to run, so the comparison starts at the line break behind it, and
  // the expected text begins with that line break.
  const std::size_t dateEnd = data.find("\r\n");
  ASSERT_EQ(data.compare(0, 6, "Date: "), 0);
  const std::string boundary = "__MESSAGE__ID__54yg6f6h6y456345";
  // Builds the expected header and content of one attachment. The file name appears twice, both
  // times as Base64 marked as UTF-8, so names outside ASCII can travel in the header.
  auto part = [&](const std::string& name, const std::string& type, const std::string& lines) {
    const std::string encoded = "=?UTF-8?B?" + XmlRpc::Base64Encode(name) + "?=";
    return "--" + boundary + "\r\nContent-Type: " + type + "; name=\"" + encoded +
           "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
           encoded + "\"\r\n\r\n" + lines;
  };
  // This peer shows the text as it went over the wire, so the doubled dots are still there. The
  // dot inside "zwei\r\n.\r\nQUIT" is doubled as well, though it came within one AddMsgLine;
  // otherwise the mail would end there and QUIT would be read as a command.
  const std::string expectedText =
      "\r\nFrom: Haus <haus@example.org>\r\nX-Mailer: PC\r\n"
      "To: Alarm<alarm@example.org>,<zweit@example.org>\r\nSubject: Fenster offen\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"" +
      boundary + "\"\r\n\r\n--" + boundary +
      "\r\nContent-type: text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
      "Zeile 1\r\n..\r\nzwei\r\n..\r\nQUIT\r\n" +
      part("foto.jpg", "image/jpg",
           XmlRpc::Base64Encode(bytes108.substr(0, 54)) + "\r\n" + XmlRpc::Base64Encode(bytes108.substr(54)) +
               "\r\n\r\n") +
      part("plan.PNG", "image/png", XmlRpc::Base64Encode(small) + "\r\n") +
      part("bild.jpeg", "text/plain", XmlRpc::Base64Encode(small) + "\r\n") +
      part("doc.pdf", "text/plain", "\r\n") + "\r\n--" + boundary + "--\r\n\r\n";
  EXPECT_EQ(data.substr(dateEnd), expectedText);
  const std::string second = unhex(mails[1]);
  // One line break more than in the first mail stands before the boundary: the empty line added in
  // between.
  EXPECT_NE(second.find("Zeile 1\r\n..\r\nzwei\r\n..\r\nQUIT\r\n\r\n--" + boundary), std::string::npos);
}

TEST_F(SmtpClient, EmptyBodyAndSubject) {
  Peer server = scriptPeer({"--ehlo", "250 peer.test"});
  ASSERT_FALSE(server.port.empty());
  {
    CSmtp client;
    fill(client, server.portNumber());
    // Empty values replace those from fill(). The header then keeps a Subject line with two blanks
    // but has no X-Mailer line at all. Without attachments the mail is not multipart, and without
    // text its body is a single blank.
    client.SetSubject("");
    client.SetXMailer("");
    ASSERT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
  }  // the destructor says QUIT
  const std::string out = server.finish();
  // at(0) throws if no mail arrived, which fails the test where [0] would read past the end.
  const std::string data = unhex(linesOf(out, "DATA ").at(0));
  EXPECT_NE(
      data.find("\r\nSubject:  \r\nMIME-Version: 1.0\r\nContent-type: text/plain; charset=\"ISO-8859-1\"\r\n"
                "Content-Transfer-Encoding: 7bit\r\n\r\n \r\n\r\n"),
      std::string::npos);
  EXPECT_EQ(data.find("X-Mailer"), std::string::npos);
  EXPECT_EQ(linesOf(out, "C ").back(), "QUIT");
}

TEST_F(SmtpClient, CramMd5AndDigestMd5LogIns) {
  for (const char* mechanism : {"CRAM-MD5", "DIGEST-MD5"}) {
    SCOPED_TRACE(mechanism);
    // The server's order does not count: PLAIN would be taken first, so it
    // is not offered here.
    Peer server =
        scriptPeer({"--ehlo", std::string("250-peer.test|250 AUTH ") + mechanism, "--connections", "2"});
    ASSERT_FALSE(server.port.empty());
    {
      CSmtp client;
      fill(client, server.portNumber());
      EXPECT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
    }
    {
      // A second client on the second connection, since the first has its log-in behind it. The
      // wrong password must cost the log-in and the mail with it, which the count of mails at the
      // end confirms.
      CSmtp wrong;
      fill(wrong, server.portNumber());
      wrong.SetPassword("falsch");
      // CRAM-MD5 is refused at its answer, DIGEST-MD5 at the digest step.
      EXPECT_EQ(codeOf([&] { wrong.Send(); }), std::string(mechanism) == "CRAM-MD5" ? 406 : 306);
    }
    const std::string out = server.finish();
    if (std::string(mechanism) == "CRAM-MD5") {
      EXPECT_EQ(linesOf(out, "CRAM "), (std::vector<std::string>{"ok", "bad"}));
    } else {
      const std::vector<std::string> digests = linesOf(out, "DIGEST ");
      ASSERT_EQ(digests.size(), 2u) << out;
      EXPECT_NE(digests[0].find("\"ok\": true"), std::string::npos) << digests[0];
      // The name in the digest-uri is the server as it was passed to SetSMTPServer.
      EXPECT_NE(digests[0].find("\"digest-uri\": \"smtp/127.0.0.1\""), std::string::npos);
      EXPECT_NE(digests[0].find("\"realm\": \"peer.test\""), std::string::npos);
      // Two log-ins within the same second draw different cnonces.
      auto cnonce = [](const std::string& line) {
        // The search text is 11 characters long, so the value starts right behind its opening
        // quote and runs to the next one.
        std::size_t at = line.find("\"cnonce\": \"") + 11;
        return line.substr(at, line.find('"', at) - at);
      };
      EXPECT_EQ(cnonce(digests[0]).size(), 32u);
      EXPECT_NE(cnonce(digests[0]), cnonce(digests[1]));
    }
    EXPECT_EQ(linesOf(out, "DATA ").size(), 1u);
  }
}

// Whatever order the server lists them in, PLAIN goes before CRAM-MD5, LOGIN before CRAM-MD5 and
// DIGEST-MD5, and CRAM-MD5 before DIGEST-MD5. The older spelling "AUTH=" and lower case are
// understood too. With no AUTH line the mail goes out without a log-in.
TEST_F(SmtpClient, MethodChoiceFollowsOurOrder) {
  struct Case {
    std::string ehlo;
    std::string firstAuth;  // the AUTH command sent, or "" for none
  } cases[] = {
      {"250-peer.test|250-AUTH=CRAM-MD5 PLAIN|250 OK", "AUTH PLAIN "},
      {"250-peer.test|250-AUTH DIGEST-MD5 CRAM-MD5 LOGIN|250 OK", "AUTH LOGIN"},
      {"250-peer.test|250-auth digest-md5 cram-md5|250 OK", "AUTH CRAM-MD5"},
      {"250-peer.test|250 8BITMIME", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ehlo);
    Peer server = scriptPeer({"--ehlo", c.ehlo});
    {
      CSmtp client;
      fill(client, server.portNumber());
      EXPECT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
    }
    std::vector<std::string> commands = linesOf(server.finish(), "C ");
    ASSERT_GE(commands.size(), 2u);
    // Command 0 is EHLO, so the log-in is command 1. An empty firstAuth matches any text, which is
    // why that case is checked separately below.
    EXPECT_EQ(commands[1].compare(0, c.firstAuth.size(), c.firstAuth), 0) << commands[1];
    if (c.firstAuth.empty()) {
      EXPECT_EQ(commands[1], "MAIL FROM:<haus@example.org>");
    }
  }
}

// Each case spoils one step and leaves the others as they are. The code depends on the mechanism
// as well as on the reply: a refused AUTH gives 303 with LOGIN, 302 with PLAIN, 304 with CRAM-MD5
// and 306 with DIGEST-MD5. A digest challenge without a nonce gives 207, and a server that offers
// no mechanism we know gives 417.
TEST_F(SmtpClient, EachFailingStepRaisesItsCode) {
  const std::string login = "250-peer.test|250 AUTH LOGIN";
  struct Case {
    std::vector<std::string> peer;
    int code;
    bool quit;  // a QUIT is sent before the connection is closed
    std::string lastCommand;
  } cases[] = {
      {{"--reply", "GREETING=554 not for you"}, 402, false, ""},
      {{"--reply", "EHLO=500 what"}, 301, false, "EHLO"},
      {{"--ehlo", login, "--reply", "AUTH=504 no"}, 303, true, "QUIT"},
      {{"--ehlo", login, "--reply", "AUTH=530 must issue STARTTLS"}, 303, false, "AUTH LOGIN"},
      {{"--ehlo", login, "--reply", "AUTH2=535 no"}, 407, true, "QUIT"},
      {{"--ehlo", login, "--reply", "AUTH3=535 no"}, 406, true, "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH PLAIN", "--reply", "AUTH=535 no"}, 302, true, "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH CRAM-MD5", "--reply", "AUTH=504 no"}, 304, true, "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH DIGEST-MD5", "--reply", "AUTH=504 no"}, 306, true, "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH DIGEST-MD5", "--challenge", "realm=\"x\",qop=\"auth\""},
       207,
       true,
       "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH DIGEST-MD5", "--reply", "AUTH2=535 no"}, 306, true, "QUIT"},
      {{"--ehlo", "250-peer.test|250 AUTH GSSAPI"}, 417, true, "QUIT"},
      {{"--reply", "MAIL=550 no"}, 300, true, "QUIT"},
      {{"--reply", "RCPT=550 no"}, 309, true, "QUIT"},
      {{"--reply", "DATA=554 no"}, 307, true, "QUIT"},
      {{"--reply", "END=554 no"}, 310, true, "QUIT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer.back());
    Peer server = scriptPeer(c.peer);
    ASSERT_FALSE(server.port.empty());
    {
      CSmtp client;
      fill(client, server.portNumber());
      EXPECT_EQ(codeOf([&] { client.Send(); }), c.code) << client.LastReply();
    }
    const std::string out = server.finish();
    std::vector<std::string> commands = linesOf(out, "C ");
    // A QUIT is owed once the session stands. After a refused greeting or EHLO, and after the
    // reply 530 to AUTH, the client closes without one. A refused greeting leaves no command at
    // all, hence the test for empty.
    EXPECT_EQ(!commands.empty() && commands.back() == "QUIT", c.quit) << out;
    if (!c.lastCommand.empty()) {
      ASSERT_FALSE(commands.empty());
      EXPECT_EQ(commands.back().compare(0, c.lastCommand.size(), c.lastCommand), 0) << commands.back();
    }
    EXPECT_EQ(linesOf(out, "CLOSED").size(), 1u);  // the client closed the connection
  }
}

// The missing recipient shows up after MAIL FROM has been sent; the other errors are found before
// that, so the server sees no begun mail. One missing file among good ones is enough to stop the
// whole mail.
TEST_F(SmtpClient, ErrorsOfTheMailItself) {
  TempFolder folder;
  const std::string missing = folder.path + "/fehlt.jpg";
  const std::string present = folder.file("da.txt", "x");
  struct Case {
    const char* what;
    const char* sender;
    bool recipient;
    std::vector<std::string> attachments;
    const char* login;
    const char* password;
    int code;
    std::vector<std::string> commands;  // behind EHLO (and AUTH)
  } cases[] = {
      {"no recipient",
       "haus@example.org",
       false,
       {},
       "user",
       "secret",
       203,
       {"MAIL FROM:<haus@example.org>", "QUIT"}},
      {"no sender", "", true, {}, "user", "secret", 201, {"QUIT"}},
      {"missing attachment", "haus@example.org", true, {present, missing}, "user", "secret", 404, {"QUIT"}},
      {"a folder as attachment", "haus@example.org", true, {folder.path}, "user", "secret", 404, {"QUIT"}},
      {"no login", "haus@example.org", true, {}, "", "secret", 204, {"QUIT"}},
      {"no password", "haus@example.org", true, {}, "user", "", 205, {"QUIT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Peer server = scriptPeer({"--ehlo", "250-peer.test|250 AUTH PLAIN"});
    ASSERT_FALSE(server.port.empty());
    {
      CSmtp client;
      // Set by hand, as fill() would add a recipient that the first case must not have.
      client.SetSMTPServer("127.0.0.1", server.portNumber(), true);
      client.SetLogin(c.login);
      client.SetPassword(c.password);
      client.SetSenderMail(c.sender);
      if (c.recipient) client.AddRecipient("alarm@example.org");
      for (const std::string& a : c.attachments) client.AddAttachment(a.c_str());
      EXPECT_EQ(codeOf([&] { client.Send(); }), c.code);
    }
    std::vector<std::string> commands = linesOf(server.finish(), "C ");
    ASSERT_FALSE(commands.empty());
    // Takes off EHLO and then AUTH if there was one, because the cases without login or password
    // fail before AUTH is sent.
    commands.erase(commands.begin());
    if (!commands.empty() && commands[0].compare(0, 5, "AUTH ") == 0) commands.erase(commands.begin());
    EXPECT_EQ(commands, c.commands);
  }
  CSmtp client;
  // A null address is refused at once by AddRecipient, without any connection; a null name is
  // allowed.
  EXPECT_EQ(codeOf([&] { client.AddRecipient(nullptr); }), 209);
  EXPECT_EQ(codeOf([&] { client.AddRecipient("a@example.org", nullptr); }), 0);
}

TEST_F(SmtpClient, AttachmentsAreLimitedTo5120KiB) {
  TempFolder folder;
  const std::string a = folder.file("a.bin", std::size_t{3000000});
  // The limit holds for all attachments together and counts whole KiB. 5243903 bytes are 5120 KiB
  // and 1023 bytes and still pass; one byte more makes 5121 KiB and is refused.
  const std::string fits = folder.file("b.bin", std::size_t{5243903 - 3000000});
  const std::string over = folder.file("c.bin", std::size_t{5243904 - 3000000});
  Peer server = scriptPeer({"--ehlo", "250 peer.test", "--connections", "2"});
  ASSERT_FALSE(server.port.empty());
  {
    CSmtp client;
    fill(client, server.portNumber());
    client.AddAttachment(a.c_str());
    client.AddAttachment(over.c_str());
    EXPECT_EQ(codeOf([&] { client.Send(); }), 405);
  }
  {
    CSmtp client;
    fill(client, server.portNumber());
    client.AddAttachment(a.c_str());
    client.AddAttachment(fits.c_str());
    EXPECT_EQ(codeOf([&] { client.Send(); }), 0) << client.LastReply();
  }
  const std::string out = server.finish();
  // Zero bytes in full lines of 54 (72 "A"s) and one shorter line per file.
  const std::vector<std::string> mails = linesOf(out, "DATA-SUMMARY ");
  ASSERT_EQ(mails.size(), 1u);
  std::istringstream summary(mails[0]);
  std::size_t bytes = 0, lines = 0, zeroLines = 0;
  summary >> bytes >> lines >> zeroLines;
  // Each file is divided by itself because each starts a new line: 55555 full lines and 41553 make
  // 97108.
  EXPECT_EQ(zeroLines, 3000000u / 54 + (5243903u - 3000000u) / 54);
  // The first client connected and quit without a mail.
  const std::vector<std::string> commands = linesOf(out, "C ");
  ASSERT_GE(commands.size(), 4u);
  // Commands 0 and 1 are the first client's EHLO and QUIT; 2 and 3 are the second's EHLO and MAIL
  // FROM. The size is thus checked before a mail begins.
  EXPECT_EQ(commands[1], "QUIT");
  EXPECT_EQ(commands[3], "MAIL FROM:<haus@example.org>");
}

// A line break in such a value would end its line early, and the rest would stand as a header line
// or command of its own. A single CR or a single LF is enough to be refused, as the two names
// show.
TEST_F(SmtpClient, HeaderValuesWithLineBreaksAreRefused) {
  struct Case {
    const char* what;
    std::function<void(CSmtp&)> set;
  } cases[] = {
      {"subject", [](CSmtp& c) { c.SetSubject("Alarm\r\nBcc: fremd@example.org"); }},
      {"sender name", [](CSmtp& c) { c.SetSenderName("Haus\nX: 1"); }},
      {"sender", [](CSmtp& c) { c.SetSenderMail("haus@example.org>\r\nRCPT TO:<fremd@example.org"); }},
      {"recipient", [](CSmtp& c) { c.AddRecipient("a@example.org\r\nDATA"); }},
      {"recipient name", [](CSmtp& c) { c.AddRecipient("a@example.org", "A\rB"); }},
  };
  peer::Listener listener;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CSmtp client;
    fill(client, static_cast<unsigned short>(listener.port()));
    // Called outside codeOf, so a setter that threw would fail the test: the error has to come
    // from Send, before it connects.
    c.set(client);
    EXPECT_EQ(codeOf([&] { client.Send(); }), 210);
    EXPECT_EQ(listener.accept(50), -1);  // nothing was sent, not even a connection
  }
}

// When TLS was asked for and does not come about, the client must give up and not go on in plain
// text. The peers print each command they can read, so a log-in or mail sent openly would be seen.
TEST_F(SmtpClient, TlsFailuresSendNoPlainText) {
  const testpki::Files& pki = testpki::files();
  // Security type 2 against a peer that greets in plain text.
  {
    Peer server = scriptPeer();
    CSmtp client;
    fill(client, server.portNumber(), CSmtp::kTls);
    EXPECT_EQ(codeOf([&] { client.Send(); }), 414);
    const std::string out = server.finish();
    EXPECT_EQ(out.find("C EHLO"), std::string::npos);
    EXPECT_EQ(out.find("C MAIL"), std::string::npos);
  }
  // STARTTLS that the server does not offer, refuses, or answers with
  // plain-text bytes behind its reply.
  struct Case {
    std::vector<std::string> peer;
    int code;
  } cases[] = {
      {{"--ehlo", "250-peer.test|250 AUTH LOGIN"}, 416},
      {{"--ehlo", "250-peer.test|250 STARTTLS", "--reply", "STARTTLS=454 not now"}, 413},
      {{"--ehlo", "250-peer.test|250 STARTTLS", "--reply", "STARTTLS=220 go\r\n250 injected"}, 414},
  };
  // 416 stands for STARTTLS not offered and 413 for STARTTLS refused. Extra bytes behind the 220
  // give 414, like a failed handshake; read later, they would pass for something said under TLS.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.peer.back());
    Peer server = scriptPeer(c.peer);
    CSmtp client;
    fill(client, server.portNumber(), CSmtp::kStartTls);
    EXPECT_EQ(codeOf([&] { client.Send(); }), c.code);
    std::vector<std::string> commands = linesOf(server.finish(), "C ");
    for (const std::string& command : commands) EXPECT_EQ(command.find("AUTH"), std::string::npos);
    EXPECT_EQ(commands.size() >= 2 && commands[1] == "MAIL FROM:<haus@example.org>", false);
  }
  // A certificate that does not name the server, and one nobody trusts.
  for (const auto& [cert, key] :
       {std::pair{pki.otherNameCert, pki.otherNameKey}, std::pair{pki.selfSignedCert, pki.selfSignedKey}}) {
    // The first certificate names another host and the second is signed by itself, and both must
    // end in 414 before any mail data is sent.
    Peer server({ORV_PYTHON, kServerPeer, "--mode", "tls", "--cert", cert, "--key", key});
    ASSERT_FALSE(server.port.empty());
    CSmtp client;
    fill(client, server.portNumber(), CSmtp::kTls);
    EXPECT_EQ(codeOf([&] { client.Send(); }), 414);
    // No mail ends this peer, so it is stopped before its output is read. "MAIL-" is the common
    // start of its envelope, log-in, part and data lines.
    server.process.terminate();
    EXPECT_TRUE(linesOf(server.process.out(), "MAIL-").empty());
  }
}

TEST_F(SmtpClient, AnErrorClosesTheConnectionAndTheNextSendOpensANewOne) {
  Peer server = scriptPeer({"--ehlo", "250 peer.test", "--reply", "QUIT=500 no", "--connections", "2"});
  CSmtp client;
  fill(client, server.portNumber());
  // The missing file makes Send fail with 404 after the connection stands, so a QUIT follows, and
  // this peer refuses it.
  client.AddAttachment("/nicht/da.txt");
  EXPECT_EQ(codeOf([&] { client.Send(); }), 308);  // the QUIT's error replaces the 404
  CSmtp second;
  fill(second, server.portNumber());
  EXPECT_EQ(codeOf([&] { second.Send(); }), 0);
  // The refused QUIT is reported once, but the connection is given up all the same, so the next
  // Close has nothing left to do.
  EXPECT_EQ(codeOf([&] { second.Close(); }), 308);
  EXPECT_EQ(codeOf([&] { second.Close(); }), 0);  // nothing owed any more
  const std::string out = server.finish();
  // Both clients still exist here, so the two closes come from the failed Send and from Close, not
  // from the destructors.
  EXPECT_EQ(linesOf(out, "CLOSED").size(), 2u);
  EXPECT_EQ(linesOf(out, "DATA ").size(), 1u);
}
