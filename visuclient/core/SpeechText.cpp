/*
 * Turns German text and numbers into spellings that an English voice reads aloud.
 * PrepareSpeechText first runs the letter pairs over the whole text, then replaces each number
 * with the words from NumberToWords. The numbers must come second, because their words are already
 * respelt and the letter pairs would change them again.
 */
#include "visuclient/core/SpeechText.h"

#include <array>
#include <utility>

#include "platform/Cp1252.h"

namespace visu {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Every occurrence of from (compared without regard to case) becomes to;
// the search goes on behind each inserted text.
std::string replaceAllNoCase(std::string_view text, std::string_view from, std::string_view to) {
  // Hits are found in the folded copy but cut from the original, so folding must keep every
  // character's position. The key must not be empty, or the search would never move on.
  const std::string folded = platform::cp1252ToLower(text);
  const std::string key = platform::cp1252ToLower(from);
  std::string out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = folded.find(key, at)) != std::string::npos; at = hit + key.size())
    out.append(text.substr(at, hit - at)).append(to);
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

// The order matters: each pair works on the result of the pairs before it. "zwei" becomes "zway",
// then "tsway", then "tsvay"; the "t" that comes from "z" is not doubled because the "t" pair has
// already run. The last pair turns "-5" into "meenoz 5" before numbers are read.
constexpr std::array<std::pair<const char*, const char*>, 21> kRespellings = {{
    {"t", "dt"},    {"a", "aah"},     {"ei", "ay"},     {"e", "eh"},  {"g", "gg"},    {"ie", "ee"},
    {"i", "ee"},    {"z", "ts"},      {"u", "oo"},      {"ss", "sz"}, {"tsch", "ch"}, {"sch", "sh"},
    {"w", "v"},     {"ag", "ack"},    {"aoo", "au"},    {"eu", "oy"}, {"oe", "eu"},   {"\xF6", "eeu"},
    {"\xE4", "eh"}, {"eh ", "eheh "}, {"-", "meenoz "},
}};

// No replacement contains a digit or a comma, so a later pair can't change the word of an earlier
// one. The trailing blanks keep the words apart.
constexpr std::array<std::pair<const char*, const char*>, 11> kDigitReading = {{
    {",", "koma  "},
    {"0", "nool  "},
    {"1", "ayns  "},
    {"2", "zwai  "},
    {"3", "drey  "},
    {"4", "feeer  "},
    {"5", "fuenfff  "},
    {"6", "zacs  "},
    {"7", "zeeben  "},
    {"8", "aactt  "},
    {"9", "neunn  "},
}};

}  // namespace

std::string DigitWord(char digit) {
  static constexpr std::array<const char*, 10> kWords = {"",         "ayn",  "zwai",   "drey",  "feeer",
                                                         "fuennfff", "zacs", "zeeben", "aactt", "neun"};
  return isDigit(digit) ? kWords[static_cast<std::size_t>(digit - '0')] : "";
}

// Builds the whole part in w and keeps in f what is read digit by digit, such as the decimals with
// their comma. "1234" gives "ayn tauzend zwai hoonderd feeer uhntt drey szeek"; "3,5" goes wholly
// through f as "drey koma fuenfff", apart from the blanks.
std::string NumberToWords(std::string_view number) {
  std::string n(number), f;
  if (const std::size_t comma = n.find(','); comma != std::string::npos) {
    f = n.substr(comma);
    n.erase(comma);
  }
  for (char c : n)
    if (!isDigit(c) && c != '-') return "Fala";
  std::string w;
  if (n.size() > 4) {
    f = n + " " + f;
  } else {
    // Each step takes off the leading digit, so a four-digit number goes on to the three-digit and
    // then the two-digit case.
    if (n.size() == 4) {
      w = DigitWord(n[0]) + " tauzend ";
      n.erase(0, 1);
    }
    if (n.size() == 3) {
      w += DigitWord(n[0]) + " hoonderd ";
      n.erase(0, 1);
    }
    if (n.size() == 1) {
      f = n + f;
    } else if (n.size() == 2) {
      if (n == "10") {
        w += "zzehn";
      } else if (n == "11") {
        w += "alf";
      } else if (n == "12") {
        w += "zzweulf";
      } else if (n == "17") {
        w += "zeebtzzehehnn";
      } else if (n[0] == '1') {
        w += DigitWord(n[1]) + " tzzehehnn";
      } else {
        // German names the units before the tens: "21" gives "ayn uhntt" and then the word for
        // twenty.
        if (n[1] != '0') w += DigitWord(n[1]) + " uhntt ";
        w += n[0] == '2' ? std::string(" zvahnntzzeeg") : DigitWord(n[0]) + " szeek";
      }
    }
  }
  for (const auto& [from, to] : kDigitReading) f = replaceAllNoCase(f, from, to);
  return w + " " + f;
}

std::string PrepareSpeechText(std::string_view text) {
  if (text.empty() || text[0] != '*') return std::string(text);
  // Drops the "*" and keeps at most 1023 characters after it.
  std::string s(text.substr(1, 1023));
  for (const auto& [from, to] : kRespellings) s = replaceAllNoCase(s, from, to);
  for (std::size_t i = 0; i < s.size();) {
    if (!isDigit(s[i]) && s[i] != '-') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < s.size() && (isDigit(s[end]) || s[end] == ',')) ++end;
    const std::string number = s.substr(i, end - i);
    const std::string words = NumberToWords(number);
    // The text from i on begins with the number, so it begins with the words afterwards, and
    // adding their length puts i just behind them.
    s = s.substr(0, i) + replaceAllNoCase(std::string_view(s).substr(i), number, words);
    i += words.size();
  }
  return s;
}

}  // namespace visu
