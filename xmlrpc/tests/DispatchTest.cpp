/*
 * Runs XmlRpcDispatch against real descriptors and checks how long work waits, which sources it
 * serves and when it closes them. Typically a test hands one end of a Pair to a Probe, registers
 * the probe, pokes the other end and calls work, then reads the events and closes the probe
 * recorded. The value a probe returns from handleEvent decides its further fate in the dispatcher,
 * and its onEvent hook lets a test change the dispatcher in the middle of a pass.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <functional>
#include <thread>

#include "xmlrpc/XmlRpcDispatch.h"
#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/XmlRpcSource.h"

using namespace XmlRpc;
using Clock = std::chrono::steady_clock;

namespace {

bool isOpen(int fd) {
  // F_GETFD changes nothing on the descriptor and fails for a closed number.
  return ::fcntl(fd, F_GETFD) != -1;
}

// A source over one end of a socket pair that records its events and
// answers with a set result.
class Probe : public XmlRpcSource {
 public:
  explicit Probe(int fd, unsigned answer = ReadableEvent) : XmlRpcSource(fd), answer(answer) {}
  unsigned handleEvent(unsigned eventType) override {
    events.push_back(eventType);
    char buffer[64];
    // Drains the socket, since an unread byte would keep it readable and the next work could
    // report the same poke again. MSG_DONTWAIT ends the loop on an empty socket instead of
    // blocking.
    while (::recv(getfd(), buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
    }
    // Runs inside the dispatcher's pass, after the event is recorded and before the answer is
    // returned.
    if (onEvent) onEvent();
    return answer;
  }
  void close() override {
    ++closes;
    XmlRpcSource::close();
  }
  unsigned answer;
  std::vector<unsigned> events;
  int closes = 0;
  std::function<void()> onEvent;
};

struct Pair {
  int mine = -1, theirs = -1;
  Pair() {
    int fds[2];
    ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds);
    mine = fds[0];
    theirs = fds[1];
  }
  // Closes only theirs: the dispatcher may already have closed mine through the probe, and a
  // second close could hit a reused number.
  ~Pair() { ::close(theirs); }
  // MSG_NOSIGNAL matters when mine is already closed: the send then fails quietly instead of
  // killing the test with SIGPIPE.
  void poke() { ::send(theirs, "x", 1, MSG_NOSIGNAL); }
};

long long elapsedMs(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

}  // namespace

TEST(DispatchWork, PositiveTimeOutBoundsTheWaitAndZeroWaitsForAnEvent) {
  Pair pair;
  Probe probe(pair.mine);
  XmlRpcDispatch dispatch;
  dispatch.registerSource(&probe, XmlRpcSource::ReadableEvent);

  auto start = Clock::now();
  dispatch.work(150);
  long long waited = elapsedMs(start);
  // The cast to milliseconds cuts off fractions, so the lower bound sits slightly under the 150
  // asked for.
  EXPECT_GE(waited, 145);
  EXPECT_LT(waited, 1500);
  EXPECT_TRUE(probe.events.empty());

  // Zero and negative limits both mean no time-out, so the poke must come from another thread
  // while work blocks this one.
  for (int limit : {0, -1}) {
    std::thread poker([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      pair.poke();
    });
    start = Clock::now();
    dispatch.work(limit);  // returns only because of the event
    poker.join();
    EXPECT_GE(elapsedMs(start), 250) << limit;
    ASSERT_FALSE(probe.events.empty()) << limit;
    EXPECT_EQ(probe.events.back(), XmlRpcSource::ReadableEvent);
  }
}

TEST(DispatchWork, NothingToWatchWaitsForTheTimeOut) {
  XmlRpcDispatch dispatch;
  auto start = Clock::now();
  dispatch.work(100);
  EXPECT_GE(elapsedMs(start), 95);
}

TEST(DispatchWork, ZeroResultErasesAndClosesUnlessKeptOpen) {
  Pair closing, kept, staying;
  Probe erased(closing.mine, 0), keptOpen(kept.mine, 0), watched(staying.mine, XmlRpcSource::ReadableEvent);
  // A zero answer still unregisters this source, but its descriptor stays open.
  keptOpen.setKeepOpen(true);
  XmlRpcDispatch dispatch;
  dispatch.registerSource(&erased, XmlRpcSource::ReadableEvent);
  dispatch.registerSource(&keptOpen, XmlRpcSource::ReadableEvent);
  dispatch.registerSource(&watched, XmlRpcSource::ReadableEvent);
  closing.poke();
  kept.poke();
  staying.poke();
  dispatch.work(1000);

  EXPECT_EQ(dispatch.sourceCount(), 1u);
  EXPECT_EQ(erased.closes, 1);
  EXPECT_EQ(erased.getfd(), -1);
  EXPECT_EQ(keptOpen.closes, 0);
  EXPECT_TRUE(isOpen(kept.mine));
  EXPECT_EQ(watched.closes, 0);

  // The erased sources are no longer handled.
  closing.poke();
  // This byte reaches an open socket, so a source still being watched would record a second event.
  kept.poke();
  staying.poke();
  dispatch.work(200);
  EXPECT_EQ(erased.events.size(), 1u);
  EXPECT_EQ(keptOpen.events.size(), 1u);
  EXPECT_EQ(watched.events.size(), 2u);
  ::close(kept.mine);
  // The test has closed the descriptor itself, so the probe must not go on holding a number that a
  // new descriptor may take.
  keptOpen.setfd(-1);
}

TEST(DispatchWork, ResultBecomesTheNewMask) {
  Pair pair;
  Probe probe(pair.mine, XmlRpcSource::WritableEvent);
  XmlRpcDispatch dispatch;
  dispatch.registerSource(&probe, XmlRpcSource::ReadableEvent);
  pair.poke();
  dispatch.work(1000);
  ASSERT_EQ(probe.events.size(), 1u);
  // No byte is waiting now, so a mask still set to readable would record nothing here.
  dispatch.work(1000);  // now watched for writable, which a socket pair is at once
  ASSERT_EQ(probe.events.size(), 2u);
  EXPECT_EQ(probe.events[1], XmlRpcSource::WritableEvent);
}

TEST(DispatchClear, FromAHandlerClosesEverythingAfterThePass) {
  Pair p1, p2;
  Probe first(p1.mine), second(p2.mine);
  XmlRpcDispatch dispatch;
  dispatch.registerSource(&first, XmlRpcSource::ReadableEvent);
  dispatch.registerSource(&second, XmlRpcSource::ReadableEvent);
  first.onEvent = [&] {
    // Called during a pass, clear is put off: second still gets its event, and then both are
    // closed once.
    dispatch.clear();
    EXPECT_EQ(second.closes, 0);  // not yet: the pass goes on
  };
  p1.poke();
  p2.poke();
  dispatch.work(1000);
  EXPECT_EQ(first.events.size(), 1u);
  EXPECT_EQ(second.events.size(), 1u);
  EXPECT_EQ(first.closes, 1);
  EXPECT_EQ(second.closes, 1);
  EXPECT_EQ(dispatch.sourceCount(), 0u);

  // Outside a pass clear acts at once.
  Pair p3;
  Probe third(p3.mine);
  dispatch.registerSource(&third, XmlRpcSource::ReadableEvent);
  dispatch.clear();
  EXPECT_EQ(third.closes, 1);
}

TEST(DispatchWork, SourcesAddedOrRemovedByAHandlerTakeEffectSafely) {
  Pair p1, p2, p3;
  Probe adder(p1.mine), removed(p2.mine), added(p3.mine);
  XmlRpcDispatch dispatch;
  // The order counts: adder has to be handled before removed, or removed would record its event
  // before being unregistered.
  dispatch.registerSource(&adder, XmlRpcSource::ReadableEvent);
  dispatch.registerSource(&removed, XmlRpcSource::ReadableEvent);
  adder.onEvent = [&] {
    dispatch.unregisterSource(&removed);
    dispatch.registerSource(&added, XmlRpcSource::ReadableEvent);
  };
  p1.poke();
  p2.poke();
  p3.poke();
  dispatch.work(1000);
  EXPECT_EQ(adder.events.size(), 1u);
  EXPECT_TRUE(removed.events.empty());  // unregistered before its turn
  EXPECT_TRUE(added.events.empty());    // not part of this pass
  adder.onEvent = nullptr;
  dispatch.work(1000);
  EXPECT_EQ(added.events.size(), 1u);
}

// An fd_set holds descriptors below FD_SETSIZE, commonly 1024, so number 2000 needs a wait without
// that bound.
TEST(DispatchWork, WatchesDescriptorsAbove1024) {
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
  if (limit.rlim_cur < 2100) {
    // A process may raise its soft limit up to the hard one without privilege. If the hard limit
    // is below 2100, the test is skipped.
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  if (limit.rlim_cur < 2100) GTEST_SKIP() << "descriptor limit too low";
  Pair pair;
  int high = ::dup2(pair.mine, 2000);
  ASSERT_EQ(high, 2000);
  ::close(pair.mine);
  Probe probe(high);
  XmlRpcDispatch dispatch;
  dispatch.registerSource(&probe, XmlRpcSource::ReadableEvent);
  pair.poke();
  dispatch.work(1000);
  EXPECT_EQ(probe.events.size(), 1u);
}

TEST(DispatchWork, FailedConnectIsAnExceptionEvent) {
  int port;
  {
    int fd = XmlRpcSocket::openTcp();
    XmlRpcSocket::bindPort(fd, 0);
    port = XmlRpcSocket::localPort(fd);
    // Closing the bound socket leaves a port number on which nothing listens, so the connect below
    // is refused.
    XmlRpcSocket::close(fd);
  }
  int fd = XmlRpcSocket::openTcp();
  XmlRpcSocket::makeNonBlocking(fd);
  // A refusal within the call itself leaves no pending connect for the dispatcher to report.
  if (!XmlRpcSocket::connectTcp(fd, "127.0.0.1", port)) {
    XmlRpcSocket::close(fd);
    GTEST_SKIP() << "refused at once";
  }
  Probe probe(fd, 0);
  XmlRpcDispatch dispatch;
  // A failed connect can show as writable and as an error together. The probe must see one event,
  // and that one must be Exception alone.
  dispatch.registerSource(&probe, XmlRpcSource::WritableEvent | XmlRpcSource::Exception);
  dispatch.work(2000);
  ASSERT_EQ(probe.events.size(), 1u);
  EXPECT_EQ(probe.events[0], XmlRpcSource::Exception);
}
