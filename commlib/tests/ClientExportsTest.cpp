// Each client export against a fake engine or central: the exact
// parameters that arrive, the results, and what lands in the buffers.
#include <gtest/gtest.h>

#include <cstring>

#include "HostFixture.h"
#include "ValueList.h"
#include "testsupport/Ports.h"

using XmlRpc::XmlRpcValue;

namespace {

// Shared host argument: the fake peer and the refused port are both reached over loopback, so the
// tests vary the port alone.
const char* const kLocal = "127.0.0.1";

// The one call the peer got since the last look: [method, params].
XmlRpcValue onlyCall(host::FakePeer& peer) {
  // Fetching the calls also empties the peer's record, so a call nobody looked at would be counted
  // with the next one and break the size check. On a wrong count the failure is non-fatal and a
  // placeholder of the same shape goes back, which lets expectCall index element 0 as a string and
  // element 1 as the parameters.
  XmlRpcValue calls = peer.calls();
  EXPECT_EQ(calls.getType(), XmlRpcValue::TypeArray);
  if (calls.getType() != XmlRpcValue::TypeArray || calls.size() != 1) {
    ADD_FAILURE() << "calls: " << calls.toText();
    return valueList({"", valueList({})});
  }
  return calls[0];
}

// Parameters are compared as XML because it carries the type of a value: true and 1 differ there,
// so an export that sends an int where a boolean belongs is caught.
void expectCall(host::FakePeer& peer, const std::string& method, const XmlRpcValue& params) {
  XmlRpcValue call = onlyCall(peer);
  EXPECT_EQ(static_cast<std::string&>(call[0]), method);
  EXPECT_EQ(call[1].toXml(), params.toXml()) << call[1].toText();
}

// A buffer with a guard area behind the bytes the export may use.
struct GuardedBuffer {
  // The start text is copied with its terminator and must be shorter than size, or it would itself
  // overwrite the guard. With the default empty text the buffer begins with a terminator, so
  // text() is empty until the export writes.
  explicit GuardedBuffer(int size, const char* start = "") : size(size), bytes(size + 64, '#') {
    std::strcpy(bytes.data(), start);
  }
  char* data() { return bytes.data(); }
  std::string text() const { return std::string(bytes.data()); }
  bool guardIntact() const {
    // A terminator written one byte too far lands on bytes[size], the first byte looked at here.
    for (std::size_t i = size; i < bytes.size(); ++i)
      if (bytes[i] != '#') return false;
    return true;
  }
  int size;
  std::vector<char> bytes;
};

class ClientExports : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no export is called with the port
  // -1 of a peer that did not start.
  void SetUp() override { ASSERT_TRUE(peer.running()); }
  host::LoadedLibrary lib;
  host::FakePeer peer;
  // Initialised from peer, so it has to stay declared after it.
  int port = peer.port();
  testsupport::ReservedPort refused;  // nothing answers there
};

}  // namespace

// The buffer carries the request in and the answer out. At code 1000 the text "ignored" stays
// behind and the code goes alone; at 1001 the text follows as second parameter. A text answer may
// come bare or as first array element and gives 1, an integer answer such as 100 is itself the
// result, and a double gives -2.
TEST_F(ClientExports, ComTaskrunnerSendsTheTextAboveCode1000AndCopiesWhatFits) {
  struct Case {
    int code;
    const char* request;
    XmlRpcValue answer;
    int maxSize;
    XmlRpcValue expectedParams;
    int expectedResult;
    // Compared when the expected result is 1; for other results the request must still be in the
    // buffer.
    std::string expectedBuffer;
  };
  const std::string nine(9, 'x');
  // With maxSize 10 the nine characters and their terminator fill the buffer exactly. The
  // ten-character answer would need 11 bytes, so its length 10 is returned and "Haus" stays.
  const Case cases[] = {
      {1000, "ignored", valueList({"(3);[Haus;0;0;800;600;;0];"}), 200, valueList({1000}), 1,
       "(3);[Haus;0;0;800;600;;0];"},
      {1001, "127.0.0.1;3100", valueList({"0;1;Haus;01.01.2025;0"}), 200, valueList({1001, "127.0.0.1;3100"}),
       1, "0;1;Haus;01.01.2025;0"},
      {99, "", valueList({100}), 200, valueList({99}), 100, ""},
      // maxSize - 1 characters fit, maxSize characters give the length.
      {1010, "Haus", valueList({nine}), 10, valueList({1010, "Haus"}), 1, nine},
      {1010, "Haus", valueList({nine + "y"}), 10, valueList({1010, "Haus"}), 10, "Haus"},
      {1000, "", XmlRpcValue(std::string("plain")), 200, valueList({1000}), 1, "plain"},
      {1000, "", valueList({2.5}), 200, valueList({1000}), -2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    peer.answer("comtaskrunner", c.answer);
    GuardedBuffer buffer(c.maxSize, c.request);
    EXPECT_EQ(lib->ComTaskrunner(buffer.data(), c.code, c.maxSize, kLocal, port), c.expectedResult);
    expectCall(peer, "comtaskrunner", c.expectedParams);
    EXPECT_EQ(buffer.text(), c.expectedResult == 1 ? c.expectedBuffer : std::string(c.request));
    EXPECT_TRUE(buffer.guardIntact());
  }
}

TEST_F(ClientExports, ComTaskrunnerFaultTextIsCutToTheBuffer) {
  peer.fault("comtaskrunner", 3, std::string(300, 'F'));
  GuardedBuffer small(40);
  EXPECT_EQ(lib->ComTaskrunner(small.data(), 1000, 40, kLocal, port), -2);
  // The 40 bytes hold 39 characters and the terminator: 26 up to and including the opening quote,
  // then 13 of the 300 F. The whole text has 328 characters and fits the large buffer below.
  EXPECT_EQ(small.text().size(), 39u);
  EXPECT_EQ(small.text().rfind("[faultCode:3,faultString:\"FFF", 0), 0u) << small.text();
  EXPECT_TRUE(small.guardIntact());

  GuardedBuffer large(1000);
  EXPECT_EQ(lib->ComTaskrunner(large.data(), 1000, 1000, kLocal, port), -2);
  EXPECT_EQ(large.text(), "[faultCode:3,faultString:\"" + std::string(300, 'F') + "\"]");

  // Without a connection there is no text to report, so the buffer keeps its content, whereas a
  // fault overwrites it.
  int closed = refused.port();
  GuardedBuffer untouched(40, "keep");
  EXPECT_EQ(lib->ComTaskrunner(untouched.data(), 1000, 40, kLocal, closed), -1);
  EXPECT_EQ(untouched.text(), "keep");
}

TEST_F(ClientExports, TaskRSetObjValueSendsABlankForAnEmptyValue) {
  // One programmed answer serves both calls below, as the peer keeps it until the next answer or
  // fault set for the same method.
  peer.answer("setobjvalidx", valueList({1}));
  EXPECT_EQ(lib->TaskRSetObjValue(11, 42, "", kLocal, port), 1);
  expectCall(peer, "setobjvalidx", valueList({11, 42, " "}));
  EXPECT_EQ(lib->TaskRSetObjValue(12, 7, nullptr, kLocal, port), 1);
  expectCall(peer, "setobjvalidx", valueList({12, 7, " "}));
  peer.answer("setobjvalidx", valueList({-9}));
  // An integer answer is passed on even when negative, so -9 is the peer's own result and no error
  // of the export.
  EXPECT_EQ(lib->TaskRSetObjValue(12, 7, "21,5", kLocal, port), -9);
  expectCall(peer, "setobjvalidx", valueList({12, 7, "21,5"}));

  peer.fault("setobjvalidx", 1, "kaputt");
  // The error codes are shifted against the other exports here: a fault gives -3 and a missing
  // connection -2, where ComTaskrunner gives -2 and -1.
  EXPECT_EQ(lib->TaskRSetObjValue(12, 7, "1", kLocal, port), -3);
  EXPECT_EQ(lib->TaskRSetObjValue(12, 7, "1", kLocal, refused.port()), -2);
}

TEST_F(ClientExports, SetValueTypesTheValueByVType) {
  struct Case {
    int vType;
    const char* value;
    XmlRpcValue sent;
  };
  const std::string thirtyOne = "1234567890,1234567890,123456789";
  // Type 1 is true for the exact text "true" alone among these cases, types 2 and 3 read leading
  // digits (42abc gives 42), type 4 takes a decimal comma, and 5 and 0 send the text as it is. The
  // 31-character number arrives as 0.0, not as its leading part. Null becomes false, 0 or 0.0.
  const Case cases[] = {
      {1, "true", XmlRpcValue(true)},
      {1, "True", XmlRpcValue(false)},
      {1, nullptr, XmlRpcValue(false)},
      {2, "42abc", XmlRpcValue(42)},
      {3, "-17", XmlRpcValue(-17)},
      {3, nullptr, XmlRpcValue(0)},
      {2, "abc", XmlRpcValue(0)},
      {4, "21,5", XmlRpcValue(21.5)},
      {4, thirtyOne.c_str(), XmlRpcValue(0.0)},
      {4, nullptr, XmlRpcValue(0.0)},
      {5, "Licht an", XmlRpcValue("Licht an")},
      {0, "1", XmlRpcValue("1")},
  };
  for (const Case& c : cases) {
    // The null check is needed because appending a null pointer to a std::string is undefined.
    SCOPED_TRACE(std::to_string(c.vType) + " " + (c.value ? c.value : "null"));
    // No answer is programmed for setValue; the peer's default reply is enough for the result 0.
    EXPECT_EQ(lib->SetValue("KEQ0001:1", "STATE", c.value, c.vType, kLocal, port), 0);
    expectCall(peer, "setValue", valueList({"KEQ0001:1", "STATE", c.sent}));
  }
  peer.fault("setValue", -5, "unknown");
  EXPECT_EQ(lib->SetValue("KEQ0001:1", "STATE", "1", 2, kLocal, port), -2);
  EXPECT_EQ(lib->SetValue("KEQ0001:1", "STATE", "1", 2, kLocal, refused.port()), -1);
}

TEST_F(ClientExports, GetValueAndGetSysValReadTheAnswerText) {
  // The answer is written in its text form, so a string gains outer quotes and its inner quotes
  // are escaped. The buffer brings the address in and takes the answer out.
  peer.answer("getValue", XmlRpcValue("21.5 \"C\""));
  GuardedBuffer buffer(128, "KEQ0002:1");
  EXPECT_EQ(lib->GetValue(buffer.data(), "TEMPERATURE", kLocal, port), 0);
  expectCall(peer, "getValue", valueList({"KEQ0002:1", "TEMPERATURE"}));
  EXPECT_EQ(buffer.text(), "\"21.5 \\\"C\\\"\"");

  // An answer beyond the fixed buffer size is not copied.
  peer.answer("getValue", XmlRpcValue(std::string(126, 'v')));
  // The 126 characters and two quotes make 128, which leaves no byte for the terminator in a
  // buffer of 128.
  GuardedBuffer tooLong(128, "KEQ0002:1");
  EXPECT_EQ(lib->GetValue(tooLong.data(), "X", kLocal, port), -3);
  EXPECT_EQ(tooLong.text(), "KEQ0002:1");
  EXPECT_TRUE(tooLong.guardIntact());
  peer.calls();

  peer.fault("getValue", -2, std::string(500, 'u'));
  GuardedBuffer fault(128, "KEQ0002:1");
  EXPECT_EQ(lib->GetValue(fault.data(), "X", kLocal, port), -2);
  EXPECT_EQ(fault.text().size(), 127u);
  EXPECT_TRUE(fault.guardIntact());
  // Drops the unchecked GetValue requests so that the next expectCall finds a single call. The
  // request to the refused port never reaches this peer.
  peer.calls();

  GuardedBuffer none(128, "KEQ0002:1");
  EXPECT_EQ(lib->GetValue(none.data(), "X", kLocal, refused.port()), -1);
  EXPECT_EQ(none.text(), "KEQ0002:1");

  peer.answer("getValue", valueList({17}));
  EXPECT_EQ(lib->GetSysVal("a", "b", kLocal, port), 0);  // "{17}" reads as no number
  expectCall(peer, "getValue", valueList({"a", "b"}));
  peer.answer("getValue", XmlRpcValue(17));
  EXPECT_EQ(lib->GetSysVal("a", "b", kLocal, port), 17);
  // The text form of a string starts with a quote, so "17" reads as 0 while the integer 17 reads
  // as 17.
  peer.answer("getValue", XmlRpcValue("17"));
  EXPECT_EQ(lib->GetSysVal("a", "b", kLocal, port), 0);
  peer.fault("getValue", 1, "x");
  EXPECT_EQ(lib->GetSysVal("a", "b", kLocal, port), -2);
  EXPECT_EQ(lib->GetSysVal("a", "b", kLocal, refused.port()), -1);
}

TEST_F(ClientExports, DeviceListCopiesWhatFitsAndLeavesErrorTexts) {
  XmlRpcValue devices;
  devices[0]["ADDRESS"] = "KEQ0001";
  devices[0]["TYPE"] = "HM-LC-Sw1";
  const std::string text = devices.toText();  // {[ADDRESS:"KEQ0001",TYPE:"HM-LC-Sw1"]}
  peer.answer("listDevices", devices);

  // The list text has 38 characters. A buffer of 39 takes it with its terminator and gives 0; the
  // tight one of 38 stays unchanged and the needed length 38 is returned.
  GuardedBuffer fits(static_cast<int>(text.size()) + 1);
  EXPECT_EQ(lib->DeviceList(fits.data(), fits.size, 1, kLocal, port), 0);
  expectCall(peer, "listDevices", valueList({true}));
  EXPECT_EQ(fits.text(), text);

  GuardedBuffer tight(static_cast<int>(text.size()), "old");
  EXPECT_EQ(lib->DeviceList(tight.data(), tight.size, 0, kLocal, port), static_cast<int>(text.size()));
  expectCall(peer, "listDevices", valueList({false}));
  EXPECT_EQ(tight.text(), "old");

  peer.fault("listDevices", 5, "busy");
  GuardedBuffer fault(100);
  EXPECT_EQ(lib->DeviceList(fault.data(), 100, 1, kLocal, port), -2);
  EXPECT_EQ(fault.text(), "ERROR: [faultCode:5,faultString:\"busy\"]");

  GuardedBuffer none(100);
  EXPECT_EQ(lib->DeviceList(none.data(), 100, 1, kLocal, refused.port()), -1);
  EXPECT_EQ(none.text(), "ERROR: no Connection");
  // Error texts are cut where a list is withheld: six bytes hold "ERROR" and the terminator.
  GuardedBuffer tiny(6);
  lib->DeviceList(tiny.data(), 6, 1, kLocal, refused.port());
  EXPECT_EQ(tiny.text(), "ERROR");
  EXPECT_TRUE(tiny.guardIntact());
}

TEST_F(ClientExports, InitInterfaceTellsAFaultFromAnAnswer) {
  peer.answer("init", XmlRpcValue(""));
  EXPECT_EQ(lib->InitInterface("xmlrpc://127.0.0.1:3101", "1081", kLocal, port), 1);
  expectCall(peer, "init", valueList({"xmlrpc://127.0.0.1:3101", "1081"}));
  // An empty id still travels as an empty second parameter; it is not turned into a blank as
  // TaskRSetObjValue does with its value.
  EXPECT_EQ(lib->InitInterface("xmlrpc://127.0.0.1:3101", "", kLocal, port), 1);
  expectCall(peer, "init", valueList({"xmlrpc://127.0.0.1:3101", ""}));
  peer.fault("init", -1, "no such interface");
  EXPECT_EQ(lib->InitInterface("xmlrpc://127.0.0.1:3101", "1081", kLocal, port), -2);
  EXPECT_EQ(lib->InitInterface("xmlrpc://127.0.0.1:3101", "1081", kLocal, refused.port()), -1);
}

TEST_F(ClientExports, ParamInfoAndValueUsageAndSerialNumber) {
  XmlRpcValue description;
  description["ID"] = "STATE";
  description["TYPE"] = "BOOL";
  peer.answer("getParamsetDescription", description);
  // The buffer names the method to call and then receives the answer. On a fault the name stays in
  // it, unlike GetValue, which writes the fault text.
  GuardedBuffer method(8000, "getParamsetDescription");
  EXPECT_EQ(lib->GetParamInfo(method.data(), "KEQ0001:1", "VALUES", kLocal, port), 0);
  expectCall(peer, "getParamsetDescription", valueList({"KEQ0001:1", "VALUES"}));
  EXPECT_EQ(method.text(), "[ID:\"STATE\",TYPE:\"BOOL\"]");
  peer.fault("getParamset", 1, "x");
  GuardedBuffer faulted(8000, "getParamset");
  EXPECT_EQ(lib->GetParamInfo(faulted.data(), "KEQ0001:1", "MASTER", kLocal, port), -2);
  EXPECT_EQ(faulted.text(), "getParamset");
  peer.calls();

  struct Usage {
    XmlRpcValue answer;
    int expected;
  };
  // A boolean true counts, bare or as first element; the integer 1 does not and gives 0.
  for (const Usage& u : {Usage{XmlRpcValue(true), 1}, Usage{valueList({true}), 1},
                         Usage{XmlRpcValue(false), 0}, Usage{XmlRpcValue(1), 0}}) {
    peer.answer("reportValueUsage", u.answer);
    EXPECT_EQ(lib->ReportValueUsage("KEQ0001:1", "STATE", 3, kLocal, port), u.expected) << u.answer.toText();
    expectCall(peer, "reportValueUsage", valueList({"KEQ0001:1", "STATE", 3}));
  }

  peer.answer("readserialno", valueList({"KEQ0123456"}));
  GuardedBuffer serial(64);
  EXPECT_EQ(lib->ReadSerialNumber(0, serial.data(), kLocal, port), 1);
  expectCall(peer, "readserialno", valueList({0}));
  EXPECT_EQ(serial.text(), "KEQ0123456");
  // 64 characters need 65 bytes with the terminator, so nothing is copied into the 64 and the
  // result is -3.
  peer.answer("readserialno", valueList({std::string(64, 's')}));
  GuardedBuffer longSerial(64, "old");
  EXPECT_EQ(lib->ReadSerialNumber(0, longSerial.data(), kLocal, port), -3);
  EXPECT_EQ(longSerial.text(), "old");
  EXPECT_TRUE(longSerial.guardIntact());
}

TEST_F(ClientExports, FirstElementIntegerExports) {
  struct Case {
    XmlRpcValue answer;
    int expected;
  };
  // An integer is taken bare or from the first element. The string "3" and the empty array give
  // -2, the same result as a fault.
  const Case cases[] = {
      {valueList({3}), 3}, {XmlRpcValue(-7), -7}, {valueList({"3"}), -2}, {valueList({}), -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toText());
    peer.answer("command", c.answer);
    peer.answer("execscript", c.answer);
    peer.answer("setconfig", c.answer);
    EXPECT_EQ(lib->Command("IFCOUNT", kLocal, port), c.expected);
    expectCall(peer, "command", valueList({"IFCOUNT"}));
    EXPECT_EQ(lib->ExecScript("echo 1", kLocal, port), c.expected);
    expectCall(peer, "execscript", valueList({"echo 1"}));
    // This export takes host and port joined in one string, and its other two arguments become the
    // parameters.
    const std::string gateway = "127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(lib->EnoGatewayConfig(gateway.c_str(), "127.0.0.1:3101", 1), c.expected);
    expectCall(peer, "setconfig", valueList({"127.0.0.1:3101", 1}));
  }
  peer.fault("command", 1, "x");
  EXPECT_EQ(lib->Command("ENDPGM", kLocal, port), -2);
  EXPECT_EQ(lib->Command("ENDPGM", kLocal, refused.port()), -1);
  EXPECT_EQ(lib->ExecScript("ls", kLocal, refused.port()), -1);
  EXPECT_EQ(lib->EnoGatewayConfig(("127.0.0.1:" + std::to_string(refused.port())).c_str(), "x", 0), -1);
}
