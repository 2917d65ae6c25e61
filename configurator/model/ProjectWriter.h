#pragma once
// Writes the project source: every section in the order the compiler and
// the loader expect, through the shared line and checksum rule of format/.
#include <ctime>
#include <string>
#include <string_view>

#include "configurator/model/Project.h"
#include "format/ProjectSourceLines.h"

namespace model {

inline constexpr const char* kProgramVersion = "4.1";
inline constexpr const char* kReleaseStamp = "210616";

struct WriteContext {
  format::ProjectSourceWriter& out;
  format::HeaderRandom& random;
  bool ok = true;
  void line(std::string_view text);
};

// The whole file as bytes. fileName gives the project name of "VER=";
// now is the save's date and time.
std::string BuildProjectSource(Project& p, std::string_view fileName, bool scramble,
                               format::HeaderRandom& random, std::time_t now, bool* ok = nullptr);

// One object block (also used by tests).
void WriteObjectBlock(Project& p, TPSObj& obj, WriteContext& w);

// A user password scrambled with a key for which the scrambled text holds
// no ";", no blank and no '"', so the "User=" line keeps its three fields
// under the reader's quote rule. The keys are tried from a random one on,
// or from firstKey on.
std::string ScrambleUserPasswordForLine(std::string_view password, format::HeaderRandom& random);
std::string ScrambleUserPasswordForLine(std::string_view password, unsigned char firstKey);

// Text written as a line value: CR and LF become blanks.
std::string LineText(std::string_view text);
// A key-line value that the reader gets back whole: the reader drops one
// final ";", so a value ending in ";" gets one more.
std::string KeyLineValue(std::string_view value);
// A name inside a ";" list: also ";" (and "|" in group lists) become "_".
std::string FieldName(std::string_view text, bool bar = false);

}  // namespace model
