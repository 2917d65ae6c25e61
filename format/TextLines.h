#pragma once
// Splitting file contents into lines and writing files whole: the line ends
// and the atomic rewrite shared by every text file of the system.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace format {

struct TextLine {
  std::size_t number;  // physical line number, counted from 1
  std::string text;    // without its line feed and trailing carriage return
};

// Lines up to each line feed; a last line without line feed counts too.
// Lines with fewer than minLength bytes (taken before the carriage return is
// removed, as the compiler and the engine do) are left out. One trailing
// carriage return is removed from every line kept.
std::vector<TextLine> splitTextLines(std::string_view bytes, std::size_t minLength = 0);

// A line can be stored in a text file: it holds no line feed and no carriage
// return (a line feed would split it, a trailing carriage return is lost).
bool isStorableLine(std::string_view line);

inline constexpr std::string_view kLineEnd = "\r\n";

// Whole-file helpers. false with a message in *error on failure.
bool readFileBytes(const std::string& path, std::string& bytes, std::string* error = nullptr);
// Like readFileBytes, for a regular file of at most limit bytes only: a
// folder, a FIFO or a device is refused without waiting on it.
bool readRegularFileBytes(const std::string& path, std::string& bytes, std::size_t limit,
                          std::string* error = nullptr);
// platform::replaceFileAtomically with the arguments in this library's order.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                         unsigned mode = 0644);

}  // namespace format
