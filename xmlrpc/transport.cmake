# Sources and tests of the transport side; add with target_sources(xmlrpc PRIVATE ...).
target_sources(xmlrpc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcSocket.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcServerMethod.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcServerConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemMethods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcNetworks.cpp
)

# Test server for the tests with outside peers (prints "PORT n").
add_executable(PeerTestServer ${CMAKE_CURRENT_LIST_DIR}/tests/PeerTestServer.cpp)
target_link_libraries(PeerTestServer PRIVATE xmlrpc)

orv_add_test(NAME xmlrpc_transport_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/PeerSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SocketTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DispatchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ServerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ServerNetworksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PeerPythonTest.cpp
  LIBS xmlrpc)
if(TARGET xmlrpc_transport_tests)
  add_dependencies(xmlrpc_transport_tests PeerTestServer)
endif()
