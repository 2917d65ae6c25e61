/*
 * Keeps an optional string on the heap, with a null pointer standing for none, so a record pays
 * for one pointer until a text is given. Each object owns its string: a copy duplicates it, a move
 * hands it over and leaves the source none. Callers must test has_value() before using * or ->,
 * which make no check themselves.
 */
#pragma once
// A text that may be none, held behind one pointer: as std::optional of a
// string for the records' many rarely given texts, in an eighth of the room.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace compiler {

class OptionalText {
 public:
  OptionalText() = default;
  OptionalText(std::nullopt_t) {}  // NOLINT: as std::optional
  OptionalText(std::string text) : text_(std::make_unique<std::string>(std::move(text))) {}  // NOLINT
  OptionalText(const OptionalText& other)
      : text_(other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr) {}
  OptionalText(OptionalText&&) noexcept = default;
  OptionalText& operator=(const OptionalText& other) {
    if (this != &other) text_ = other.text_ ? std::make_unique<std::string>(*other.text_) : nullptr;
    return *this;
  }
  OptionalText& operator=(OptionalText&&) noexcept = default;
  // A string already held is assigned in place, so pointers to it stay valid; only a none has to
  // allocate a new one.
  OptionalText& operator=(std::string text) {
    if (text_)
      *text_ = std::move(text);
    else
      text_ = std::make_unique<std::string>(std::move(text));
    return *this;
  }
  OptionalText& operator=(std::nullopt_t) {
    text_.reset();
    return *this;
  }

  bool has_value() const { return text_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const std::string& operator*() const { return *text_; }
  std::string& operator*() { return *text_; }
  const std::string* operator->() const { return text_.get(); }
  std::string* operator->() { return text_.get(); }
  std::string value_or(std::string_view none) const { return text_ ? *text_ : std::string(none); }
  void reset() { text_.reset(); }

  friend bool operator==(const OptionalText& a, const OptionalText& b) {
    return a.has_value() == b.has_value() && (!a.has_value() || *a == *b);
  }
  friend bool operator==(const OptionalText& a, std::nullopt_t) { return !a.has_value(); }
  // None is not the same as an empty text: none compared with "" is false, while a held "" is
  // equal to it.
  friend bool operator==(const OptionalText& a, std::string_view b) { return a.has_value() && *a == b; }

 private:
  std::unique_ptr<std::string> text_;
};

}  // namespace compiler
