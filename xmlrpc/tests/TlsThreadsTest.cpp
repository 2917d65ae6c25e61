// HTTPS requests and mail over TLS from several threads at once, as the
// engine's job thread and mail thread do.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestCertificates.h"
#include "xmlrpc/CSmtp.h"
#include "xmlrpc/ChttpsRequest.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/tests/PeerSupport.h"

// Six client threads, three for HTTPS and three for mail, each talk to a peer process of their
// own. A thread counts up only after its whole exchange succeeded, and the totals are compared
// once the threads have ended.
TEST(TlsThreads, RequestsAndMailsRunAtOnce) {
  const testpki::Files& pki = testpki::files();
  ASSERT_FALSE(pki.caFile.empty());
  XmlRpc::net::setExtraCaFile(pki.caFile);
  const std::string dir = NET_PEER_DIR;
  constexpr int kEach = 3;
  std::vector<std::unique_ptr<peer::ChildProcess>> web, mail;
  std::vector<std::string> webPorts, mailPorts;
  for (int i = 0; i < kEach; ++i) {
    web.push_back(std::make_unique<peer::ChildProcess>(
        std::vector<std::string>{ORV_PYTHON, dir + "/HttpPeer.py", "--mode", "close", "--cert",
                                 pki.serverCert, "--key", pki.serverKey}));
    // The ports are collected before the first thread starts, so the threads only read these
    // vectors.
    webPorts.push_back(web.back()->waitForLine("PORT "));
    mail.push_back(std::make_unique<peer::ChildProcess>(
        std::vector<std::string>{ORV_PYTHON, dir + "/SmtpPeer.py", "--mode", "tls", "--cert", pki.serverCert,
                                 "--key", pki.serverKey}));
    mailPorts.push_back(mail.back()->waitForLine("PORT "));
  }
  std::atomic<int> answers{0}, mails{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kEach; ++i) {
    // i is captured by value because the loop changes it while the thread runs. The other captures
    // are references to locals that outlive the threads, thanks to the join below.
    threads.emplace_back([&, i] {
      ChttpsRequest get;
      auto answer = get.Fetch("https://localhost:" + webPorts[i] + "/", 0);
      // 15 is the length of the expected status line; the check for an empty answer must come
      // first.
      if (answer && answer->compare(0, 15, "HTTP/1.0 200 OK") == 0) ++answers;
    });
    threads.emplace_back([&, i] {
      try {
        CSmtp client;
        client.SetSMTPServer("127.0.0.1", static_cast<unsigned short>(std::stoi(mailPorts[i])), false);
        client.SetSecurityType(CSmtp::kTls);
        client.SetSenderMail("haus@example.org");
        client.AddRecipient("alarm@example.org");
        client.AddMsgLine("Thread");
        client.Send();
        client.Close();
        // Reached only if no call above threw. The exception is caught inside the thread because
        // one that escapes would call std::terminate; the missing count then fails the test.
        ++mails;
      } catch (const ECSmtp&) {
      }
    });
  }
  // Joining comes before the CA file is reset, so no request is still running when the setting
  // changes.
  for (std::thread& t : threads) t.join();
  XmlRpc::net::setExtraCaFile("");
  EXPECT_EQ(answers.load(), kEach);
  EXPECT_EQ(mails.load(), kEach);
}
