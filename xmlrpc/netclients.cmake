# Owned-string helpers, MD5 and HMAC-MD5, the HTTP/HTTPS GET client and the
# SMTP client with its TLS connection.
find_package(OpenSSL 3 REQUIRED)
target_sources(xmlrpc PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OwnedStringHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MD5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HmacMd5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TlsSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HttpAnswerFraming.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChttpsRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ECSmtp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpReply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmtpAuth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MailMessage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CSmtp.cpp
)
target_link_libraries(xmlrpc PUBLIC OpenSSL::SSL OpenSSL::Crypto)

orv_add_test(NAME xmlrpc_text_digest_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/OwnedStringTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/Md5Test.cpp
  LIBS xmlrpc xmlrpc_test_support)
if(TARGET xmlrpc_text_digest_tests)
  target_compile_definitions(xmlrpc_text_digest_tests PRIVATE
    DIGEST_PEER_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/tests/DigestPeer.py")
endif()

orv_add_test(NAME xmlrpc_netclient_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TestCertificates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HttpFramingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HttpsRequestTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SmtpPartsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SmtpClientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CdataServerTest.cpp
  LIBS xmlrpc xmlrpc_test_support)
if(TARGET xmlrpc_netclient_tests)
  target_compile_definitions(xmlrpc_netclient_tests PRIVATE
    NET_PEER_DIR="${CMAKE_CURRENT_LIST_DIR}/tests")
endif()

orv_add_fuzzer(NAME http_answer_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/HttpAnswerFuzz.cpp LIBS xmlrpc)
orv_add_fuzzer(NAME chunked_body_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/ChunkedBodyFuzz.cpp LIBS xmlrpc)
orv_add_fuzzer(NAME http_header_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/HttpHeaderFuzz.cpp LIBS xmlrpc)
orv_add_fuzzer(NAME smtp_reply_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/SmtpReplyFuzz.cpp LIBS xmlrpc)

orv_add_test(NAME xmlrpc_tls_threads_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TestCertificates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TlsThreadsTest.cpp
  LIBS xmlrpc xmlrpc_test_support
  THREADED)
if(TARGET xmlrpc_tls_threads_tests)
  target_compile_definitions(xmlrpc_tls_threads_tests PRIVATE NET_PEER_DIR="${CMAKE_CURRENT_LIST_DIR}/tests")
endif()
