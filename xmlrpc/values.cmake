# Sources and tests of the value side; add with target_sources(xmlrpc PRIVATE ...).
target_sources(xmlrpc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcValueXml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcValueBinary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlRpcValueText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CLocaleNumbers.cpp
)
target_sources(xmlrpc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CStringHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Base64.cpp
)

orv_add_test(NAME xmlrpc_value_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValueAccessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValueXmlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValueBinaryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValueTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValueLocaleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ValuePeerTest.cpp
  LIBS xmlrpc)
if(TARGET xmlrpc_value_tests)
  target_compile_definitions(xmlrpc_value_tests PRIVATE
    VALUE_PEER_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/tests/ValuePeer.py")
endif()

orv_add_test(NAME xmlrpc_util_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/UtilTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/Base64Test.cpp
  LIBS xmlrpc)
