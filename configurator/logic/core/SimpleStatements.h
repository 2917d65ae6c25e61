#pragma once
// The statements of the wait, file, e-mail and choice dialogs, built from
// their entries and taken apart again.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

// Typed text inside a quoted statement text: '"' becomes "\xB4", and the
// line separator (character 7) a blank.
std::string QuotedTextSafe(std::string_view text);

// Wait: the clock text in, "warte ..." out (empty for no duration).
std::string BuildWait(std::string_view clock);
// The duration text after "warte " (at most 64 characters) and its clock.
struct WaitParts {
  std::string oldText, clock;
};
WaitParts ParseWait(std::string_view statement);

// Sound file (mode 1) and program (mode 2).
std::string BuildFileStatement(int mode, std::string_view path);
std::string ParseFileStatement(int mode, std::string_view statement);

// E-mail: address, optional subject (kept from a statement read) and lines.
struct MailParts {
  std::string address, subject;
  std::vector<std::string> lines;
};
inline constexpr std::size_t kMailTextMax = 950;
inline constexpr std::size_t kMailStatementMax = 1021;
// Written with recipients, subject and body; empty without address and text.
std::string BuildMail(const MailParts& m);
// Reads the form with three texts and the older form with one text.
MailParts ParseMail(std::string_view statement);
// No "@" or no ".": the address is worth a warning.
bool AddressLooksWrong(std::string_view address);

// Choice of a macro or a device, modes 1 to 5.
struct ChoiceMode {
  const char* explanation;
  const char* caption;
  const char* leadingWord;  // empty: no old statement is read
};
const ChoiceMode& ChoiceModeInfo(int mode);
// Names of the objects to offer, in list order.
std::vector<std::string> ChoiceCandidates(const model::Project& p, int mode, std::string_view leaveOut);
std::string BuildChoice(int mode, std::string_view name);
std::string ParseChoice(int mode, std::string_view statement);

}  // namespace logic
