#pragma once
// A small project source for OVCompile, written in the tests: the header
// lines, the two-state type "Schalter" and objects numbered in the order
// they are added.
#include <string>
#include <vector>

namespace engine::interp::testing {

class SourceHouse {
 public:
  explicit SourceHouse(const std::string& project)
      : lines_{".",
               "QUENTA",
               "@Config",
               "VER=3;" + project + ";17.12.2026 / 05:00:00;0;4.1 / 210616",
               "@Init",
               "@TYPEDEF",
               "Schalter;1Z:aus;2Z:an;MAX=2"} {}

  void object(const std::string& name, const std::vector<std::string>& attributes,
              const std::vector<std::string>& body = {}) {
    lines_.push_back("@Object=" + name);
    for (const std::string& a : attributes) lines_.push_back(a);
    lines_.push_back("ON=" + std::to_string(++number_));
    lines_.push_back("#CREATE");
    for (const std::string& b : body) lines_.push_back(b);
    lines_.push_back("@C");
  }

  // The source with CR LF line ends.
  std::string text() const {
    std::string out;
    for (const std::string& s : lines_) out += s + "\r\n";
    return out;
  }

 private:
  std::vector<std::string> lines_;
  int number_ = 0;
};

}  // namespace engine::interp::testing
