#pragma once
// A list of text lines kept end to end in one text: the statements of an
// object take one allocation instead of one per line.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace compiler {

class LineList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const LineList* list, std::size_t index) : list_(list), index_(index) {}
    std::string_view operator*() const { return (*list_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    difference_type operator-(const const_iterator& other) const {
      return static_cast<difference_type>(index_) - static_cast<difference_type>(other.index_);
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }

   private:
    const LineList* list_ = nullptr;
    std::size_t index_ = 0;
  };
  using value_type = std::string_view;
  using iterator = const_iterator;

  LineList() = default;
  LineList(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines) push_back(line);
  }
  LineList(const std::vector<std::string>& lines) {  // NOLINT: lists of texts convert
    for (const std::string& line : lines) push_back(line);
  }

  void push_back(std::string_view line) {
    // Room for a usual object's statements at once rather than doubling
    // from a few bytes; shrink_to_fit gives back what is left over.
    if (ends_.empty()) {
      text_.reserve(kFirstText);
      ends_.reserve(kFirstLines);
    }
    text_.append(line);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
  }
  std::string_view front() const { return (*this)[0]; }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }
  void clear() {
    text_.clear();
    ends_.clear();
  }
  // Asks for the lines' bytes ahead of their first use.
  void prefetch() const {
    for (std::size_t at = 0; at < text_.size(); at += 64) __builtin_prefetch(text_.data() + at);
    if (!ends_.empty()) __builtin_prefetch(ends_.data());
  }
  // Gives back the room the lines grew by.
  void shrink_to_fit() {
    text_.shrink_to_fit();
    ends_.shrink_to_fit();
  }

  friend bool operator==(const LineList& a, const LineList& b) {
    return a.ends_ == b.ends_ && a.text_ == b.text_;
  }
  friend bool operator==(const LineList& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < b.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

 private:
  static constexpr std::size_t kFirstText = 1024;
  static constexpr std::size_t kFirstLines = 32;

  std::string text_;
  std::vector<std::uint32_t> ends_;  // where each line ends in text_
};

}  // namespace compiler
