// Values as the RPC libraries of home-automation peers send them: strings
// as CDATA sections, dateTimes passed on in the "Bin" framing.
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

using namespace XmlRpc;

namespace {

// Sends its parameters back as the result and keeps them, so one call shows both what the method
// received and how the server writes it.
class Record : public XmlRpcServerMethod {
 public:
  explicit Record(XmlRpcServer* s) : XmlRpcServerMethod("record", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    last = params;
    result = params;
  }
  // Written while the server's thread runs the method; the tests read it after thread.stop(), so
  // the two never meet.
  XmlRpcValue last;
};

}  // namespace

TEST(PeerForms, CdataStringsReachTheMethodWhole) {
  XmlRpcServer server;
  Record record(&server);
  // Declared last and so destroyed first, before the method and the server that it runs.
  peer::ServerThread thread(server);
  ASSERT_GT(thread.start(), 0);
  peer::RawSocket socket(thread.port());
  ASSERT_TRUE(socket.connected());
  // CDATA directly in a value, inside a string element and as a struct member; each place has to
  // be read the same way.
  const std::string params =
      "<param><value><![CDATA[a<b & c]]></value></param>"
      "<param><value><string><![CDATA[Tür]]></string></value></param>"
      "<param><value><struct><member><name>TEXT</name><value><![CDATA[<1>]]></value></member></struct>"
      "</value></param>";
  ASSERT_TRUE(socket.send(peer::httpPost(peer::methodCall("record", params))));
  const std::string body = peer::bodyOf(socket.receiveHttpAnswer());
  thread.stop();
  // The answer does not repeat the CDATA form: markup characters go out as entities and the string
  // element is dropped.
  EXPECT_NE(body.find("<value>a&lt;b &amp; c</value><value>Tür</value>"), std::string::npos) << body;
  ASSERT_EQ(record.last.size(), 3);
  EXPECT_EQ(static_cast<std::string>(record.last[0]), "a<b & c");
  EXPECT_EQ(static_cast<std::string>(record.last[2]["TEXT"]), "<1>");
}

TEST(PeerForms, DateTimeFromXmlGoesOutInTheBinFraming) {
  XmlRpcServer server;
  Record record(&server);
  peer::ServerThread thread(server);
  ASSERT_GT(thread.start(), 0);
  const std::string xml = "<value><dateTime.iso8601>20241231T23:59:58</dateTime.iso8601></value>";
  int offset = 0;
  XmlRpcValue when;
  ASSERT_TRUE(when.fromXml(xml, offset));
  XmlRpcValue params;
  params[0] = "Zeit";
  params[1] = when;
  // The scheme picks the binary framing, so the date parsed from XML crosses the connection in
  // binary both ways.
  XmlRpcClient client(thread.url("xmlrpcbin").c_str());
  XmlRpcValue result;
  ASSERT_TRUE(client.execute("record", params, result));
  thread.stop();
  EXPECT_FALSE(client.isFault());
  ASSERT_EQ(record.last.size(), 2);
  // Equal XML on arrival shows that the framing kept the date and time to the second.
  EXPECT_EQ(record.last[1].toXml(), xml);
  EXPECT_EQ(result.toXml(), params.toXml());
}
