/*
 * Runs one poll pass over the registered sources and passes what it reports to their handleEvent
 * methods. work() takes a snapshot of descriptors and entry ids before it waits, then looks every
 * entry up again by id, because handlers may add or remove entries meanwhile. The masks that
 * handlers return decide whether an entry stays and what it waits for next. A clear() made by a
 * handler waits for the end of the pass.
 */
#include "xmlrpc/XmlRpcDispatch.h"

#include <poll.h>
#include <algorithm>
#include <cerrno>

#include "xmlrpc/XmlRpcSource.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

namespace {

constexpr unsigned AllEvents = ~0u;

// Event bits for what poll reported. An error goes to a source that watches
// for exceptions as that alone; otherwise the read or write that follows
// finds the error itself.
unsigned readyEvents(short revents, unsigned wanted) {
  unsigned events = 0;
  if ((revents & (POLLERR | POLLNVAL)) && (wanted & XmlRpcSource::Exception)) return XmlRpcSource::Exception;
  // A hang-up or error also counts as readable, so the handler's read meets it. With both bits
  // wanted, POLLHUP alone gives both.
  if ((wanted & XmlRpcSource::ReadableEvent) && (revents & (POLLIN | POLLPRI | POLLHUP | POLLERR | POLLNVAL)))
    events |= XmlRpcSource::ReadableEvent;
  if ((wanted & XmlRpcSource::WritableEvent) && (revents & (POLLOUT | POLLHUP | POLLERR | POLLNVAL)))
    events |= XmlRpcSource::WritableEvent;
  return events;
}

}  // namespace

void XmlRpcDispatch::registerSource(XmlRpcSource* source, unsigned eventMask) {
  // Ids only grow and entries go to the end, so the list stays sorted by id, as the binary search
  // in find needs.
  sources_.push_back({source, eventMask, nextId_++});
}

void XmlRpcDispatch::unregisterSource(XmlRpcSource* source) {
  auto it = std::find_if(sources_.begin(), sources_.end(),
                         [source](const MonitoredSource& m) { return m.source == source; });
  if (it != sources_.end()) sources_.erase(it);
}

XmlRpcDispatch::MonitoredSource* XmlRpcDispatch::find(std::uint64_t id) {
  auto it = std::lower_bound(sources_.begin(), sources_.end(), id,
                             [](const MonitoredSource& m, std::uint64_t v) { return m.id < v; });
  return (it != sources_.end() && it->id == id) ? &*it : nullptr;
}

void XmlRpcDispatch::work(int milliseconds) {
  clearRequested_ = false;
  inWork_ = true;

  std::vector<pollfd> fds;
  std::vector<std::pair<std::uint64_t, unsigned>> polled;  // entry id, wanted bits
  fds.reserve(sources_.size());
  polled.reserve(sources_.size());
  for (const MonitoredSource& m : sources_) {
    unsigned wanted = m.mask | m.source->extraEventMask();
    int fd = m.source->getfd();
    // The entry stays registered and is looked at again on the next pass.
    if (wanted == 0 || fd < 0) continue;
    short events = 0;
    if (wanted & XmlRpcSource::ReadableEvent) events |= POLLIN;
    if (wanted & XmlRpcSource::WritableEvent) events |= POLLOUT;
    if (wanted & XmlRpcSource::Exception) events |= POLLPRI;
    fds.push_back({fd, events, 0});
    polled.emplace_back(m.id, wanted);
  }

  int rc = ::poll(fds.data(), fds.size(), milliseconds > 0 ? milliseconds : -1);
  if (rc < 0) {
    if (errno != EINTR) writeError("Fehler in XmlRpcDispatch::work: Fehler in select (%d).", rc);
    inWork_ = false;
    return;
  }

  for (std::size_t i = 0; rc > 0 && i < fds.size(); ++i) {
    if (fds[i].revents == 0) continue;
    --rc;
    std::uint64_t id = polled[i].first;
    unsigned events = readyEvents(fds[i].revents, polled[i].second);
    // An earlier handler in this pass may have removed this entry, and its source may be gone, so
    // the pointer is taken only after the id is found.
    MonitoredSource* entry = find(id);
    if (entry == nullptr || events == 0) continue;
    XmlRpcSource* source = entry->source;

    // A handler may remove or replace its own entry; then the entry it
    // registered anew stays as it is.
    unsigned newMask = AllEvents;
    bool gone = false;
    for (unsigned bit : {XmlRpcSource::ReadableEvent, XmlRpcSource::WritableEvent, XmlRpcSource::Exception}) {
      if (!(events & bit)) continue;
      // The returned masks are ANDed: if the read handler returns read and write, and the write
      // handler returns read, only read stays.
      newMask &= source->handleEvent(bit);
      if (find(id) == nullptr) {
        gone = true;
        break;
      }
    }
    if (gone) continue;
    // Looked up again because a handler that registered a source may have moved the vector's
    // storage.
    entry = find(id);
    if (newMask == 0) {
      writeLog(5, "XmlRpcDispatch::work: erasing src %p", static_cast<void*>(source));
      sources_.erase(sources_.begin() + (entry - sources_.data()));
      if (!source->getKeepOpen()) source->close();
    } else if (newMask != AllEvents) {
      entry->mask = newMask;
    }
  }

  if (clearRequested_) {
    closeAll();
    clearRequested_ = false;
  }
  inWork_ = false;
}

void XmlRpcDispatch::clear() {
  if (inWork_) {
    clearRequested_ = true;
  } else {
    closeAll();
  }
}

void XmlRpcDispatch::closeAll() {
  std::vector<MonitoredSource> taken;
  // The list is emptied first, so a close() that unregisters its source doesn't disturb the loop
  // below.
  taken.swap(sources_);
  for (MonitoredSource& m : taken) m.source->close();
}

}  // namespace XmlRpc
