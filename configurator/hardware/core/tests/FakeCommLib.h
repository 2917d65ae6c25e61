/*
 * Stands in for the communication library so that tests can check which exports were called, with
 * what and in which order. Most overrides turn their arguments into one line and pass it to call,
 * which logs it and picks the result; those that return text then fill the buffer, some depending
 * on that result. bound and GetEventBuffer bypass call and leave no line.
 */
#pragma once
// A communication library for tests: records every call as one line
// ("InitInterface xmlrpc://10.0.0.5:3101 81 10.0.0.2 2001") and answers
// from scripted results per export, in order (then its default).
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "configurator/hardware/core/CommLib.h"

namespace hardware::testing {

class FakeCommLib : public CommLib {
 public:
  // One list for all exports, so the order between different exports can be checked as well.
  std::vector<std::string> calls;
  // Results of the next calls of an export; then defaults_[name] or 0 (1
  // for StartXMLServer).
  std::map<std::string, std::deque<int>> results;
  // Unless scripted, StartXMLServer answers 4711 and InitInterface 1; an export without an entry
  // here answers 0.
  std::map<std::string, int> defaults{{"StartXMLServer", 4711}, {"InitInterface", 1}};
  // Texts the buffer exports hand back.
  std::deque<std::string> eventTexts;
  std::string deviceListText = "[]";
  std::string serialText = "SN0001";
  // Names listed here make bound return false; the methods themselves go on answering.
  std::set<std::string> unbound;

  bool bound(const char* name) const override { return !unbound.count(name); }
  int StartXMLServer(int port) override { return call("StartXMLServer", std::to_string(port)); }
  void StopXMLServer() override { call("StopXMLServer", ""); }
  void SetParentHandle(std::intptr_t handle, unsigned message) override {
    // The handle is reduced to "window" or "0", because its value differs from run to run.
    call("SetParentHandle", std::string(handle ? "window" : "0") + " " + std::to_string(message));
  }
  // Hands out one queued text per call and returns 1, or 0 with an empty text once the queue is
  // used up.
  int GetEventBuffer(std::string& text) override {
    text.clear();
    if (eventTexts.empty()) return 0;
    text = eventTexts.front();
    eventTexts.pop_front();
    return 1;
  }
  int InitInterface(const std::string& url, const std::string& id, const std::string& host,
                    int port) override {
    // An empty id is written as "-", which keeps the number of fields in the line constant.
    return call("InitInterface",
                url + " " + (id.empty() ? "-" : id) + " " + host + " " + std::to_string(port));
  }
  int ReportValueUsage(const std::string& address, const std::string& key, int count, const std::string& host,
                       int port) override {
    return call("ReportValueUsage",
                address + " " + key + " " + std::to_string(count) + " " + host + " " + std::to_string(port));
  }
  int DeviceList(ListText& list, int size, int flag, const std::string& host, int port) override {
    const int r = call("DeviceList", std::to_string(size) + " " + std::to_string(flag) + " " + host + " " +
                                         std::to_string(port));
    // The text is filled in even when the scripted result reports a failure; size is logged but
    // does not limit it.
    list.assign(deviceListText);
    return r;
  }
  int ReadSerialNumber(int number, std::string& buffer, const std::string& host, int port) override {
    const int r = call("ReadSerialNumber", std::to_string(number) + " " + host + " " + std::to_string(port));
    // Only a positive result delivers the serial number. The default 0 gives an empty text, so a
    // test has to script a result to see it.
    buffer = r > 0 ? serialText : "";
    return r;
  }
  int Command(const std::string& word, const std::string& host, int port) override {
    return call("Command", word + " " + host + " " + std::to_string(port));
  }
  int EnoGatewayConfig(const std::string& gateway, const std::string& receiver, int flag) override {
    return call("EnoGatewayConfig", gateway + " " + receiver + " " + std::to_string(flag));
  }
  // The answers of "getValue" by key.
  std::map<std::string, std::string> valueTexts;
  int GetValue(std::string& buffer, const std::string& key, const std::string& host, int port) override {
    // The buffer carries the address in and the answer out, so it has to be logged before it is
    // overwritten. Here 0 already counts as success, unlike in ReadSerialNumber.
    const int r = call("GetValue", buffer + " " + key + " " + host + " " + std::to_string(port));
    buffer = r >= 0 ? valueTexts[key] : "";
    return r;
  }
  int SetValue(const std::string& address, const std::string& key, const std::string& value, int type,
               const std::string& host, int port) override {
    return call("SetValue", address + " " + key + " " + value + " " + std::to_string(type) + " " + host +
                                " " + std::to_string(port));
  }

  // The calls of one export, without its name.
  std::vector<std::string> callsOf(const std::string& name) const {
    std::vector<std::string> out;
    // The blank after the name keeps exports with a longer name of the same beginning out. A call
    // without arguments is logged with that blank too and yields an empty text.
    for (const std::string& c : calls)
      if (c.rfind(name + " ", 0) == 0) out.push_back(c.substr(name.size() + 1));
    return out;
  }

 private:
  // Logs first, then takes the next scripted result; each is used once. With {3, 0} the first call
  // returns 3, the second 0 and the third the default.
  int call(const std::string& name, const std::string& args) {
    calls.push_back(name + " " + args);
    auto& q = results[name];
    if (!q.empty()) {
      const int r = q.front();
      q.pop_front();
      return r;
    }
    auto d = defaults.find(name);
    return d == defaults.end() ? 0 : d->second;
  }
};

}  // namespace hardware::testing
