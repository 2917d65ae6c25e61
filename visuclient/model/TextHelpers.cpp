#include "visuclient/model/TextHelpers.h"

namespace visu {

std::string CutField(std::string& text, char sep) {
  if (text.empty()) return {};
  const std::size_t first = text.find(sep);
  if (first == std::string::npos) {
    std::string field = std::move(text);
    text.clear();
    return field;
  }
  const bool enclosed = text.size() >= 2 && text.front() == '"' && text.back() == '"';
  std::size_t end = first;
  if (text.find('"') != std::string::npos && !enclosed) {
    bool quoted = false;
    end = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (!quoted && c == sep) {
        end = i;
        break;
      }
      if (c == '"' && (quoted || i + 1 < text.size())) quoted = !quoted;
    }
    if (end == std::string::npos) return {};
  }
  std::string field = text.substr(0, end);
  text.erase(0, end + 1);
  return field;
}

std::string CutNextField(std::string& text, char sep) {
  const std::size_t before = text.size();
  std::string field = CutField(text, sep);
  if (text.empty() || text.size() != before) return field;
  const std::size_t p = text.find(sep);
  field = text.substr(0, p);
  text.erase(0, p + 1);
  return field;
}

std::string FindBracketBlock(std::string_view text, char open, char close, int& pos) {
  if (pos < 0) {
    pos = -1;
    return {};
  }
  const std::size_t start = text.find(open, static_cast<std::size_t>(pos));
  if (start == std::string_view::npos) {
    pos = -1;
    return {};
  }
  int depth = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] == open) {
      ++depth;
    } else if (text[i] == close) {
      if (--depth == 0) {
        pos = static_cast<int>(i + 1);
        return std::string(text.substr(start + 1, i - start - 1));
      }
    }
  }
  pos = -1;
  return {};
}

std::string FindBracketBlockW(std::string_view text, char open, char close, int& pos) {
  if (pos < 1) {
    pos = -1;
    return {};
  }
  int zeroBased = pos - 1;
  std::string block = FindBracketBlock(text, open, close, zeroBased);
  pos = zeroBased < 0 ? -1 : zeroBased + 1;
  return block;
}

std::string Unquoted(std::string_view text) {
  if (text.size() > 2 && text.front() == '"' && text.back() == '"')
    return std::string(text.substr(1, text.size() - 2));
  return std::string(text);
}

}  // namespace visu
