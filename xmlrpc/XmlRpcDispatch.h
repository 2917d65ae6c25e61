#pragma once
// The event loop: waits on the sockets of its sources with one poll call per
// pass and hands each ready source its events.
#include <cstdint>
#include <vector>

namespace XmlRpc {

class XmlRpcSource;

class XmlRpcDispatch {
 public:
  XmlRpcDispatch() = default;
  // Drops the entries without closing their sources.
  ~XmlRpcDispatch() = default;

  XmlRpcDispatch(const XmlRpcDispatch&) = delete;
  XmlRpcDispatch& operator=(const XmlRpcDispatch&) = delete;

  // Appends an entry; the source is not owned and may appear more than once.
  void registerSource(XmlRpcSource* source, unsigned eventMask);
  // Erases the first entry of the source, if any.
  void unregisterSource(XmlRpcSource* source);

  // One wait-and-handle pass. milliseconds > 0 bounds the wait; 0 or less
  // waits without limit.
  void work(int milliseconds);

  // Unregisters and closes every source; during a pass this happens at its
  // end.
  void clear();

  std::size_t sourceCount() const { return sources_.size(); }

 private:
  struct MonitoredSource {
    XmlRpcSource* source;
    unsigned mask;
    std::uint64_t id;  // stable while handlers add and remove entries
  };

  MonitoredSource* find(std::uint64_t id);
  void closeAll();

  std::vector<MonitoredSource> sources_;
  std::uint64_t nextId_ = 1;
  bool clearRequested_ = false;
  bool inWork_ = false;
};

}  // namespace XmlRpc
