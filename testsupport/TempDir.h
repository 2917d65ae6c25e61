#pragma once
// A temporary folder for tests, header-only so that any test can use it
// without linking the kit.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// A fresh folder below $TMPDIR (or /tmp), removed with its contents.
class TempDir {
 public:
  TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv-test-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // The folder with a trailing "/", ready as a plain prefix.
  std::string prefix() const { return path_ + "/"; }
  // path() + "/" + relative.
  std::string file(const std::string& relative) const { return path_ + "/" + relative; }
  // Writes text to a file below the folder, making the folders on the way.
  void write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path p = file(relative);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary) << text;
  }
  // The file's bytes; empty when it cannot be read.
  std::string read(const std::string& relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  bool exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::exists(file(relative), ec);
  }

 private:
  std::string path_;
};

}  // namespace testsupport
