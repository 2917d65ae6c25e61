#pragma once
// The compiler's reading of the project source, one line at a time: the
// same lines, key and checksum result as readProjectSource with the
// compiler's reading, without holding every line at once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace format {

class ProjectSourceLineReader {
 public:
  // Finds the first line and the key; a scrambled source that announces
  // its checksum is summed up here once.
  explicit ProjectSourceLineReader(std::string_view bytes);

  bool scrambled() const { return scrambled_; }
  unsigned char key() const { return key_; }
  bool checksumTested() const { return checksumTested_; }
  // The checksum was announced and is missing, wrong or not the last line.
  bool damaged() const { return damaged_; }

  // The next plain line into `line`; false behind the last one.
  bool next(std::string& line);

 private:
  struct Raw {
    std::size_t number = 0;
    std::string_view text;  // without its line feed and carriage return
    bool last = false;      // the file's last line
  };
  bool nextRaw(std::size_t& pos, std::size_t& number, Raw& raw) const;
  bool isShort(const Raw& raw) const;
  void restore(std::string_view text, std::string& out) const;  // descrambled, reversed
  void sumUp(std::size_t from, std::size_t number);

  std::string_view bytes_;
  bool unterminated_ = false;
  bool scrambled_ = false;
  unsigned char key_ = 0;
  bool checksumTested_ = false;
  bool damaged_ = false;
  std::size_t pos_ = 0;     // where next() goes on
  std::size_t number_ = 0;  // physical number of the line before pos_
  bool done_ = true;
  std::array<char, 256> restored_{};  // each byte restored under the key
};

}  // namespace format
