#pragma once
// Statements of other objects that name an object: what the references
// window lists and what decides whether an object may go.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace model {

struct ObjectRef {
  TPSObj* obj = nullptr;  // the object whose statement names the searched one
  std::size_t line = 0;   // index of the statement in its AnwList
  std::string text;       // the statement without its line mark, quoted parts and leading blanks
};

// Every statement line of every other object (names compared without
// regard to case) that names `name` as a whole word outside quoted text and
// before a "//" comment. Each occurrence in a line is examined, so a longer
// name that contains this one does not hide a later reference.
std::vector<ObjectRef> FindObjectRefs(const Project& p, std::string_view name);

// The text a statement line is searched in: quoted parts left out, each
// double quote a blank.
std::string RefSearchText(std::string_view line);

// A quick test whether a text holds a name in any case (Windows-1252),
// without copying the text; only such texts need a closer look. A name with
// a run of two or more characters that have no other case (digits, "_") is
// searched by that run, as a plain byte search; others by the cases of the
// first letter.
class NoCaseFinder {
 public:
  explicit NoCaseFinder(std::string_view upperName);
  bool in(std::string_view text) const;

 private:
  bool matchesAt(std::string_view text, std::size_t pos) const;

  std::string_view name_;
  std::string firsts_;
  unsigned char folded_ = 0;  // the first letter's cases as one byte | 0x20
  std::string_view anchor_;   // the longest run of such characters
  std::size_t anchorAt_ = 0;
};

// True when `upperName` stands as a whole word in `upperText` before its
// first "//".
bool NamesObject(std::string_view upperText, std::string_view upperName);

}  // namespace model
