/*
 * Checks the life of an XmlRpcServerThread: it serves from a thread of its own, stops without
 * waiting out its pass, starts again, and gives up or keeps trying when the port is taken. Served
 * holds the server, the thread object and the counters that the callbacks write. echoes() proves
 * with a real call that a port is served, and waitFor() polls for changes made by the other
 * thread.
 */
#include "xmlrpc/XmlRpcServerThread.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;
using namespace std::chrono_literals;

namespace {

class Echo : public XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params[0]; }
};

// A full round trip counts: the call must succeed and bring back an int with the value sent, so a
// fault is a failure too.
bool echoes(int port) {
  XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
  XmlRpcValue params, result;
  params[0] = 42;
  return client.execute("echo", params, result) && result.getType() == XmlRpcValue::TypeInt &&
         static_cast<int>(result) == 42;
}

template <class F>
bool waitFor(F done) {
  // Polls 500 times with 10 ms between, about five seconds, and then asks one last time.
  for (int i = 0; i < 500; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return done();
}

struct Served {
  peer::ErrorCapture errors;  // outlives the thread
  XmlRpcServer server;
  Echo echo{&server};
  XmlRpcServerThread thread{server};
  std::atomic<int> listened{0};
  std::atomic<int> failures{0};

  // A long pass, so a stop that waited for it would show.
  XmlRpcServerThread::Options options(bool retry) {
    XmlRpcServerThread::Options o;
    o.passMs = retry ? 50 : 10000;
    o.retryBind = retry;
    o.listening = [this](int port) { listened = port; };
    o.bindFailed = [this](int) { ++failures; };
    return o;
  }
};

TEST(ServerThread, ServesOnItsOwnThreadAndAStopEndsTheWaitAtOnce) {
  Served s;
  ASSERT_TRUE(s.thread.start(0, s.options(false)));
  const int port = s.thread.port();
  ASSERT_GT(port, 0);
  EXPECT_EQ(s.listened.load(), port);
  EXPECT_TRUE(s.thread.running());
  EXPECT_NE(s.thread.threadId(), 0);
  EXPECT_NE(s.thread.threadId(), static_cast<pid_t>(::syscall(SYS_gettid)));
  EXPECT_TRUE(echoes(port));
  // The refused second start must leave the running thread and its port alone.
  EXPECT_FALSE(s.thread.start(0, s.options(false)));  // one thread at a time

  const auto before = std::chrono::steady_clock::now();
  s.thread.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  EXPECT_FALSE(s.thread.running());
  EXPECT_EQ(s.thread.port(), -1);
  EXPECT_EQ(s.thread.threadId(), 0);
  EXPECT_EQ(s.failures.load(), 0);

  // The port is free again and the same thread object starts anew.
  ASSERT_TRUE(s.thread.start(port, s.options(false)));
  EXPECT_EQ(s.thread.port(), port);
  EXPECT_TRUE(echoes(port));
}

TEST(ServerThread, ABusyPortFailsOnceOrIsTriedAgainUntilItIsFree) {
  auto holder = std::make_unique<peer::Listener>();
  const int port = holder->port();

  Served once;
  EXPECT_FALSE(once.thread.start(port, once.options(false)));
  EXPECT_EQ(once.failures.load(), 1);
  EXPECT_TRUE(waitFor([&] { return !once.thread.running(); }));
  EXPECT_EQ(once.listened.load(), 0);

  Served retried;
  // start returns false here as well, because the port is not bound yet, but with retryBind the
  // thread lives on.
  EXPECT_FALSE(retried.thread.start(port, retried.options(true)));
  EXPECT_TRUE(retried.thread.running());
  EXPECT_EQ(retried.thread.port(), -1);
  std::this_thread::sleep_for(150ms);  // a few failed passes, reported once
  // Failed attempts after the first are not reported again, so the count stays 1 until the port is
  // free and beyond.
  EXPECT_EQ(retried.failures.load(), 1);
  holder.reset();
  ASSERT_TRUE(waitFor([&] { return retried.thread.port() == port; }));
  EXPECT_EQ(retried.listened.load(), port);
  EXPECT_TRUE(echoes(port));
  EXPECT_EQ(retried.failures.load(), 1);
}

TEST(ServerThread, AStopWhileWaitingToBindEndsAtOnce) {
  peer::Listener holder;
  Served s;
  XmlRpcServerThread::Options o = s.options(true);
  // options(true) sets passes of 50 ms, too short to show a stop that waits. With 10 seconds, a
  // stop below 5 must have cut the wait short.
  o.passMs = 10000;
  EXPECT_FALSE(s.thread.start(holder.port(), std::move(o)));
  const auto before = std::chrono::steady_clock::now();
  s.thread.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
  EXPECT_FALSE(s.thread.running());
}

}  // namespace
