/*
 * Builds a throwaway test PKI by running the openssl command in child processes: first a CA, then
 * two server certificates signed by it and one self-signed. The work sits in the constructor of a
 * function-local static, so the first call of files() pays for it and later calls return the same
 * paths. The steps are chained because signing needs the CA files of the first step. The static's
 * destructor deletes the folder at normal program exit.
 */
#include "TestCertificates.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "PeerSupport.h"

namespace testpki {
namespace {

constexpr const char* kOpenssl = "/usr/bin/openssl";

bool run(const std::vector<std::string>& argv) {
  peer::ChildProcess child(argv);
  return child.wait(60000) == 0;
}

// A new EC key and a certificate for subjectAltName, signed by the CA (or
// by itself when caCert is empty).
bool makeCertificate(const std::string& folder, const std::string& name, const std::string& altNames,
                     const std::string& caCert, const std::string& caKey) {
  const std::string key = folder + "/" + name + ".key", cert = folder + "/" + name + ".pem";
  const std::string ext = folder + "/" + name + ".ext";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before openssl opens it.
  std::ofstream(ext) << "subjectAltName=" << altNames << "\nbasicConstraints=CA:FALSE\n"
                     << "extendedKeyUsage=serverAuth\n";
  if (caCert.empty())
    return run({kOpenssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=" + name, "-addext",
                "subjectAltName=" + altNames});
  const std::string csr = folder + "/" + name + ".csr";
  // The CA path takes two runs: key and request, then signing. The extensions come from the file
  // because x509 -req does not copy them from the request by default.
  return run({kOpenssl, "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
              "-keyout", key, "-out", csr, "-subj", "/CN=" + name}) &&
         run({kOpenssl, "x509", "-req", "-in", csr, "-CA", caCert, "-CAkey", caKey, "-CAcreateserial", "-out",
              cert, "-days", "2", "-extfile", ext});
}

struct Holder {
  Files files;
  Holder() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/orv-pki-XXXXXX";
    if (!mkdtemp(pattern)) return;
    const std::string folder = pattern;
    const std::string caKey = folder + "/ca.key", caCert = folder + "/ca.pem";
    bool ok = run({kOpenssl,
                   "req",
                   "-x509",
                   "-newkey",
                   "ec",
                   "-pkeyopt",
                   "ec_paramgen_curve:prime256v1",
                   "-nodes",
                   "-keyout",
                   caKey,
                   "-out",
                   caCert,
                   "-days",
                   "2",
                   "-subj",
                   "/CN=Orvantium Test CA",
                   "-addext",
                   "basicConstraints=critical,CA:TRUE",
                   "-addext",
                   "keyUsage=critical,keyCertSign,cRLSign"}) &&
              makeCertificate(folder, "server", "DNS:localhost,IP:127.0.0.1", caCert, caKey) &&
              makeCertificate(folder, "other", "DNS:other.example", caCert, caKey) &&
              makeCertificate(folder, "self", "IP:127.0.0.1", "", "");
    // Set before the check of ok, so the destructor also removes a half-filled folder. The other
    // names stay empty then, which is how a test notices the failure.
    files.folder = folder;
    if (!ok) return;
    files.caFile = caCert;
    files.serverCert = folder + "/server.pem";
    files.serverKey = folder + "/server.key";
    files.otherNameCert = folder + "/other.pem";
    files.otherNameKey = folder + "/other.key";
    files.selfSignedCert = folder + "/self.pem";
    files.selfSignedKey = folder + "/self.key";
  }
  ~Holder() {
    // The error_code overload reports a failure instead of throwing; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    if (!files.folder.empty()) std::filesystem::remove_all(files.folder, ignored);
  }
};

}  // namespace

const Files& files() {
  static Holder holder;
  return holder.files;
}

}  // namespace testpki
