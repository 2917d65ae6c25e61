#pragma once
// The compiler's reading of the project source, one line at a time: the
// same lines, key and checksum result as readProjectSource with the
// compiler's reading, without holding every line at once.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace format {

class ProjectSourceLineReader {
 public:
  // Finds the first line and the key. The lines of a scrambled source are
  // restored here in `bytes`, in one pass that also sums up a source that
  // announces its checksum; `bytes` must stay while lines are read.
  explicit ProjectSourceLineReader(std::string& bytes);

  bool scrambled() const { return scrambled_; }
  unsigned char key() const { return key_; }
  bool checksumTested() const { return checksumTested_; }
  // The checksum was announced and is missing, wrong or not the last line.
  bool damaged() const { return damaged_; }

  // The next plain line, a part of the bytes; false behind the last one.
  bool next(std::string_view& line);

 private:
  struct Raw {
    std::size_t number = 0;
    std::string_view text;  // without its line feed and carriage return
    bool last = false;      // the file's last line
  };
  bool nextRaw(std::size_t& pos, std::size_t& number, Raw& raw) const;
  bool isShort(const Raw& raw) const;
  void restore(std::string_view text, std::string& out) const;  // descrambled, reversed
  // Sums up the lines from `from` on (see the checksum rule below) and,
  // with `inPlace`, restores each of them in the bytes.
  void restoreLines(std::size_t from, std::size_t number, bool sum, bool inPlace);

  std::string_view bytes_;
  char* data_ = nullptr;  // the same bytes, restored in place
  bool unterminated_ = false;
  bool scrambled_ = false;
  unsigned char key_ = 0;
  bool checksumTested_ = false;
  bool damaged_ = false;
  std::size_t pos_ = 0;     // where next() goes on
  std::size_t number_ = 0;  // physical number of the line before pos_
  bool done_ = true;
  std::array<char, 256> restored_{};  // each byte restored under the key
  // Where a restored line begins that ends in a carriage return of its
  // own (its first byte was one): it is no line end to cut off.
  std::vector<std::size_t> ownReturns_;
  std::size_t nextOwnReturn_ = 0;
};

}  // namespace format
