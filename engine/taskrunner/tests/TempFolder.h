#pragma once
// A unique folder under /tmp, removed with the object.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>


namespace engine::testing {

class TempFolder {
 public:
  TempFolder() {
    char tmpl[] = "/tmp/ld-engine-XXXXXX";
    path_ = ::mkdtemp(tmpl) ? tmpl : "";
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

 private:
  std::string path_;
};

// A running program file with logging on at level 2 and the server on a
// free port.
inline std::string smallProgram(const std::string& extraConfig = {}) {
  return "; 2.1 R201026  / 01.02.2026-10:00:00\r\n"
         "@CONFIG\r\nVER=3;Wohnung;01.02.2026 / 09:00:00;0;4.1 - 210616\r\n"
         "HDWIP=127.0.0.1;127.0.0.1;0\r\n" +
         extraConfig +
         "@INIT\r\nVARCNT=1\r\nOBJCNT=1\r\nSYLSI=0\r\nSYSLOG=1\r\n"
         "@VAR=0\r\nNA=LEVEL.LEVEL\r\nOI=0\r\nVT=3\r\nSV=2\r\n"
         "@OBJECT=0\r\nNA=LEVEL\r\nIV=0\r\nOK=N\r\n@ENDOBJ\r\n@SUN\r\n@END\r\n";
}

}  // namespace engine::testing
