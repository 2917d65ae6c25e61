/*
 * Plays the host for the tests: it binds the library's exports to a table of function pointers,
 * scripts a fake peer, collects posted window messages and runs a Python client against the
 * callback server. The peer is programmed and read over the same port that the exports call, so an
 * answer is set before the call and the record fetched after it. Problems are reported as
 * non-fatal test failures, and the helpers then still return a value.
 */
#include "HostFixture.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <sstream>

#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "xmlrpc/XmlRpcClient.h"

namespace host {

namespace {

const std::string kTests = "commlib/tests";

template <typename F>
void bind(void* library, const char* name, F& slot) {
  // The pointer type comes from the slot, and dlsym knows no signatures, so the declaration in
  // Exports must match the library's function. A missing export leaves the slot null.
  slot = reinterpret_cast<F>(::dlsym(library, name));
  if (slot == nullptr) ADD_FAILURE() << "export missing: " << name;
}

}  // namespace

const std::vector<std::string>& exportNames() {
  static const std::vector<std::string> names = {
      "StartXMLServer",   "StopXMLServer",   "GetSysVal",       "DeviceList",       "GetParamInfo",
      "SetValue",         "GetValue",        "InitInterface",   "ReportValueUsage", "ComTaskrunner",
      "TaskRSetObjValue", "SetParentHandle", "GetInputList",    "GetEventBuffer",   "ReadSerialNumber",
      "Command",          "ExecScript",      "EnoGatewayConfig"};
  return names;
}

LoadedLibrary::LoadedLibrary() {
  // RTLD_NOW resolves undefined functions at load, so a missing one fails here and not in the
  // middle of a test.
  handle_ = ::dlopen(VELMLIB_PATH, RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    ADD_FAILURE() << "dlopen: " << ::dlerror();
    return;
  }
  Exports& e = exports_;
  bind(handle_, "StartXMLServer", e.StartXMLServer);
  bind(handle_, "StopXMLServer", e.StopXMLServer);
  bind(handle_, "GetSysVal", e.GetSysVal);
  bind(handle_, "DeviceList", e.DeviceList);
  bind(handle_, "GetParamInfo", e.GetParamInfo);
  bind(handle_, "SetValue", e.SetValue);
  bind(handle_, "GetValue", e.GetValue);
  bind(handle_, "InitInterface", e.InitInterface);
  bind(handle_, "ReportValueUsage", e.ReportValueUsage);
  bind(handle_, "ComTaskrunner", e.ComTaskrunner);
  bind(handle_, "TaskRSetObjValue", e.TaskRSetObjValue);
  bind(handle_, "SetParentHandle", e.SetParentHandle);
  bind(handle_, "GetInputList", e.GetInputList);
  bind(handle_, "GetEventBuffer", e.GetEventBuffer);
  bind(handle_, "ReadSerialNumber", e.ReadSerialNumber);
  bind(handle_, "Command", e.Command);
  bind(handle_, "ExecScript", e.ExecScript);
  bind(handle_, "EnoGatewayConfig", e.EnoGatewayConfig);
}

LoadedLibrary::~LoadedLibrary() {
  unload();
}

bool LoadedLibrary::unload() {
  // The null check lets the destructor run after an explicit unload. Clearing the table lets a
  // later check such as the one in TearDown see that StopXMLServer is gone.
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
  exports_ = Exports{};
  // RTLD_NOLOAD loads nothing and gives a handle if the library is still resident. That handle
  // counts as a reference and must be closed again.
  void* still = ::dlopen(VELMLIB_PATH, RTLD_NOW | RTLD_NOLOAD);
  if (still == nullptr) return true;
  ::dlclose(still);
  return false;
}

// ---- FakePeer

FakePeer::FakePeer() : standIn_(kTests + "/FakePeer.py", {"120"}), port_(standIn_.port()) {}

XmlRpc::XmlRpcValue FakePeer::control(const char* method, const XmlRpc::XmlRpcValue& params) {
  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port_)).c_str());
  XmlRpc::XmlRpcValue result;
  EXPECT_TRUE(client.execute(method, params, result)) << method;
  return result;
}

void FakePeer::answer(const std::string& method, const XmlRpc::XmlRpcValue& value) {
  XmlRpc::XmlRpcValue params;
  params[0] = method;
  params[1] = value;
  control("fake.answer", params);
}

void FakePeer::fault(const std::string& method, int code, const std::string& text) {
  XmlRpc::XmlRpcValue params;
  params[0] = method;
  params[1] = code;
  params[2] = text;
  control("fake.fault", params);
}

XmlRpc::XmlRpcValue FakePeer::calls() {
  // The kit's records carry each parameter's type; the XML of the values
  // carries it as well, so the tests compare plain values.
  XmlRpc::XmlRpcValue records = control("takecalls", XmlRpc::XmlRpcValue());
  XmlRpc::XmlRpcValue plain;
  // Makes the result an array even without calls, so onlyCall reports a wrong count and not a
  // wrong type.
  plain.ensureArray(0);
  if (records.getType() != XmlRpc::XmlRpcValue::TypeArray) return records;
  for (int i = 0; i < records.size(); ++i) {
    XmlRpc::XmlRpcValue call, params;
    params.ensureArray(records[i][1].size());
    // A parameter is recorded as a pair of type and value; index 1 picks the value.
    for (int j = 0; j < records[i][1].size(); ++j) params[j] = records[i][1][j][1];
    call[0] = records[i][0];
    call[1] = params;
    plain[i] = call;
  }
  return plain;
}

// ---- Window

Window::Window()
    : receiver_([this](unsigned message, std::uintptr_t, std::intptr_t lParam) {
        // The receiver is declared last in Window, so the mutex, the condition and the list exist
        // before it can deliver and outlive it on destruction.
        std::lock_guard<std::mutex> lock(mutex_);
        messages_.emplace_back(message, lParam);
        arrived_.notify_all();
      }) {}

bool Window::waitFor(std::intptr_t lParam, int waitMs) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate runs under the lock and removes the message it finds, so one arrival satisfies
  // one wait. With three messages of lParam 1, waitFor(1) takes the first and messages() still
  // shows two.
  auto has = [&] {
    for (auto it = messages_.begin(); it != messages_.end(); ++it)
      if (it->second == lParam) {
        messages_.erase(it);
        return true;
      }
    return false;
  };
  return arrived_.wait_for(lock, std::chrono::milliseconds(waitMs), has);
}

std::vector<std::pair<unsigned, std::intptr_t>> Window::messages() {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

// ---- helpers

std::vector<std::string> callIn(int port, const std::string& callsJson) {
  testsupport::Child python(
      testsupport::pythonScript(kTests + "/CallIn.py", {std::to_string(port), callsJson}));
  // Faults are output lines, so a non-zero exit means the script itself failed; its error text is
  // then shown.
  EXPECT_EQ(python.wait(std::chrono::seconds(30)), 0) << python.err();
  std::vector<std::string> lines;
  std::istringstream in(python.out());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace host
