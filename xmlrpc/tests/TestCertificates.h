#pragma once
// A test CA and server certificates, made once per test program with the
// openssl command in a temporary folder that is removed at exit.
#include <string>

namespace testpki {

struct Files {
  std::string folder;
  std::string caFile;      // the test CA (trusted through the CA-file setting)
  std::string serverCert;  // signed by the CA for localhost and 127.0.0.1
  std::string serverKey;
  std::string otherNameCert;  // signed by the CA for other.example only
  std::string otherNameKey;
  std::string selfSignedCert;  // for 127.0.0.1, signed by nobody we trust
  std::string selfSignedKey;
};

// Empty names when the openssl command failed.
const Files& files();

}  // namespace testpki
