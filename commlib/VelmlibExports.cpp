// The exported C functions of libVELMLIB.so over one library instance.
// Nothing is thrown across this boundary.
#include "commlib/Velmlib.h"

#include "commlib/CentralCalls.h"
#include "commlib/EngineCalls.h"
#include "commlib/Library.h"
#include "commlib/ServiceCalls.h"

namespace {

// The one instance behind the exports that need state: server, receiver, buffers and trusted
// peers. It lives as long as the shared object stays loaded, so these exports see each other's
// changes.
commlib::Library library;

// Runs call and turns any exception into failure, converted to the return type of call. The
// lambdas may capture the export's parameters by reference because they run before guarded
// returns. noexcept makes the boundary firm: nothing can unwind into a C caller.
template <typename Call>
auto guarded(int failure, Call call) noexcept -> decltype(call()) {
  try {
    return call();
  } catch (...) {
    return failure;
  }
}

}  // namespace

// The C header repeats these sizes as plain numbers, and hosts allocate their buffers by them. The
// build stops if a number drifts from the constant in the C++ code, which would otherwise let a
// copy run past a host's buffer or make the two sides disagree on a result code.
static_assert(VELM_GETVALUE_BUFFER == commlib::GetValueBufferSize);
static_assert(VELM_PARAMINFO_BUFFER == commlib::ParamInfoBufferSize);
static_assert(VELM_SERIALNO_BUFFER == commlib::SerialNumberBufferSize);
static_assert(VELM_EVENT_BUFFER == commlib::EventBuffer::Limit);
static_assert(VELM_ANSWER_TOO_LONG == commlib::AnswerTooLong);

extern "C" {

// 0 is the documented answer for a thread that could not be made, so an exception looks the same
// to the host.
int StartXMLServer(int Port) {
  return guarded(0, [&] { return library.startServer(Port); });
}

// guarded cannot be used here, as it returns a failure value and this export returns nothing.
void StopXMLServer(void) {
  try {
    library.stopServer();
  } catch (...) {
  }
}

intptr_t SetParentHandle(intptr_t Handle, unsigned int MsgID) {
  try {
    return library.setParentHandle(Handle, MsgID);
  } catch (...) {
    // For a nonzero Handle, 0 tells the host that the receiver was not set, since success answers
    // Handle itself.
    return 0;
  }
}

int GetInputList(char* PChangeList, int size) {
  // -1 reads as a list in use, so the host can simply ask again later.
  return guarded(-1, [&] { return library.getInputList(PChangeList, size); });
}

int GetEventBuffer(char* Buffer) {
  // An exception reads as no text.
  return guarded(0, [&] { return library.getEventBuffer(Buffer); });
}

int GetSysVal(const char* a, const char* b, const char* host, int Port) {
  return guarded(-1, [&] { return commlib::getSysVal(a, b, host, Port); });
}

int DeviceList(char* Buffer, int maxSize, int CheckBus, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::deviceList(Buffer, maxSize, CheckBus, IPCentr, Port); });
}

int GetParamInfo(char* Method, const char* Adress, const char* Key, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::getParamInfo(Method, Adress, Key, IPCentr, Port); });
}

int SetValue(const char* Adress, const char* Key, const char* Value, int VType, const char* IPCentr,
             int Port) {
  return guarded(-1, [&] { return commlib::setValue(Adress, Key, Value, VType, IPCentr, Port); });
}

int GetValue(char* Buffer, const char* Key, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::getValue(Buffer, Key, IPCentr, Port); });
}

int InitInterface(const char* Adress, const char* InterfaceID, const char* IPCentr, int Port) {
  // The peers belong to the shared instance, so registering or ending a registration here changes
  // which device events the callback server takes.
  return guarded(-1,
                 [&] { return commlib::initInterface(library.peers(), Adress, InterfaceID, IPCentr, Port); });
}

int ReportValueUsage(const char* Adress, const char* ValID, int NumberOfFunctions, const char* IPCentr,
                     int Port) {
  return guarded(-1,
                 [&] { return commlib::reportValueUsage(Adress, ValID, NumberOfFunctions, IPCentr, Port); });
}

int ComTaskrunner(char* ViewList, int ExecCode, int maxSize, const char* IPTaskrun, int Port) {
  // Uses the same peer set, where signing on and off decides whose values and instructions are
  // taken.
  return guarded(-1, [&] {
    return commlib::comTaskrunner(library.peers(), ViewList, ExecCode, maxSize, IPTaskrun, Port);
  });
}

int TaskRSetObjValue(int Source, int ObjIdx, const char* Value, const char* IPTaskrun, int Port) {
  // The failure value is -2 because this export reports no answer as -2 and a fault as -3, unlike
  // the exports around it.
  return guarded(-2, [&] { return commlib::taskRSetObjValue(Source, ObjIdx, Value, IPTaskrun, Port); });
}

int ReadSerialNumber(int Mode, char* SerNo, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::readSerialNumber(Mode, SerNo, IPCentr, Port); });
}

int Command(const char* statement, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::command(statement, IPCentr, Port); });
}

int ExecScript(const char* Script, const char* IPCentr, int Port) {
  return guarded(-1, [&] { return commlib::execScript(Script, IPCentr, Port); });
}

int EnoGatewayConfig(const char* GatewayURL, const char* OwnURL, int Mode) {
  // Passes the shared peers as well, so an answered gateway becomes a trusted source of device
  // events.
  return guarded(-1, [&] { return commlib::enoGatewayConfig(library.peers(), GatewayURL, OwnURL, Mode); });
}

}  // extern "C"
