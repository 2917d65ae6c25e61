// The configuration program's own texts: the string literals of its
// sources (not the tests) and the descriptions of its catalogue data hold no
// German word with its umlauts lost, and an ASCII transcription ("ue", "ss"
// for "ß") only where the design gives the text that way.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string where;  // file:line
  std::string text;   // UTF-8
};

// The UTF-8 form of a byte of Windows-1252 text (its upper half as Latin-1,
// which holds every German letter).
void appendByte(std::string& out, unsigned byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    out += static_cast<char>(0xC0 | (byte >> 6));
    out += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

// The text of a literal's body: \xNN as Windows-1252, \uNNNN (Latin-1
// range) and the common escapes; UTF-8 in the source stays.
std::string decode(const std::string& body) {
  std::string out;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 == body.size()) {
      out += body[i];
      continue;
    }
    const char e = body[++i];
    if (e == 'x' || e == 'u') {
      std::size_t n = 0;
      const std::size_t most = e == 'x' ? 2 : 4;
      while (n < most && i + 1 + n < body.size() &&
             std::isxdigit(static_cast<unsigned char>(body[i + 1 + n])))
        ++n;
      const unsigned code = n ? static_cast<unsigned>(std::stoul(body.substr(i + 1, n), nullptr, 16)) : 0;
      if (code < 0x100) appendByte(out, code);
      i += n;
    } else {
      out += e == 'n' || e == 'r' ? '\n' : e == 't' ? '\t' : e;
    }
  }
  return out;
}

std::vector<Literal> literals(const std::vector<std::string>& folders) {
  static const std::regex quoted(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::vector<Literal> out;
  for (const std::string& folder : folders) {
    for (const auto& entry : fs::recursive_directory_iterator(std::string(ORV_SOURCE_DIR) + "/" + folder)) {
      const fs::path& p = entry.path();
      const std::string path = p.generic_string();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h") ||
          path.find("/tests/") != std::string::npos || path.find("/fuzz/") != std::string::npos)
        continue;
      std::ifstream in(p);
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0 ||
            line.compare(first, 8, "#include") == 0)
          continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), quoted); m != std::sregex_iterator();
             ++m)
          out.push_back({folder + path.substr(path.find("/" + folder + "/") + folder.size() + 1) + ":" +
                             std::to_string(n),
                         decode((*m)[1].str())});
      }
    }
  }
  return out;
}

// The descriptions of the catalogue data (Windows-1252): the sixth field
// of the module list files' lines and the "descr" values of the device-type
// files. Names and type names are identifiers and stay out.
std::vector<Literal> catalogTexts() {
  static const std::regex descr(R"re("descr":"([^"]*)")re");
  const std::string folder = "configurator/hardware/data";
  std::vector<Literal> out;
  for (const auto& entry : fs::recursive_directory_iterator(std::string(ORV_SOURCE_DIR) + "/" + folder)) {
    const fs::path& p = entry.path();
    const std::string name = p.filename().string();
    const bool moduleList = name.rfind("MOD", 0) == 0 && p.extension() == ".txt";
    if (!entry.is_regular_file() || (!moduleList && p.extension() != ".dev")) continue;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.compare(0, 2, "//") == 0) continue;
      std::vector<std::string> texts;
      if (moduleList) {
        std::size_t pos = 0;
        for (int field = 1; field < 6 && pos != std::string::npos; ++field) {
          pos = line.find(';', pos);
          if (pos != std::string::npos) ++pos;
        }
        if (pos != std::string::npos) texts.push_back(line.substr(pos, line.find(';', pos) - pos));
      } else {
        for (auto m = std::sregex_iterator(line.begin(), line.end(), descr); m != std::sregex_iterator(); ++m)
          texts.push_back((*m)[1].str());
      }
      for (const std::string& t : texts) {
        std::string utf8;
        for (char c : t) appendByte(utf8, static_cast<unsigned char>(c));
        out.push_back({folder + "/" +
                           p.lexically_relative(std::string(ORV_SOURCE_DIR) + "/" + folder).generic_string() +
                           ":" + std::to_string(n),
                       utf8});
      }
    }
  }
  return out;
}

const std::vector<std::string> kFolders = {"configurator", "visual/designer"};

std::vector<Literal> ownTexts() {
  std::vector<Literal> all = literals(kFolders);
  for (Literal& l : catalogTexts()) all.push_back(std::move(l));
  return all;
}

// "für", "über", "ausgewählt", "Gerät", "können", "müssen", "geändert",
// "Änderung", "löschen", "ungültig", "hinzufügen", "Schlüssel", "zurück",
// "verfügbar", "übertragen", "prüfen", "möglich", "wählen", "Grösse".
const std::regex kLost(
    R"(\b(fur|[Uu]ber|ausgewahlt\w*|Gerat\w*|konnen|mussen|geandert|Anderung\w*|[Ll]osch\w*|gelosch\w*|)"
    R"([Uu]ngultig\w*|gultig\w*|hinzufug\w*|Schlussel\w*|[Zz]uruck|verfugbar\w*|[Uu]bertrag\w*|[Pp]rufen|)"
    R"(uberpruf\w*|[Mm]oglich\w*|wahlen|Gross(e|en)\w*)\b)");

// Transcriptions: "ue" for "ü", "ss" for "ß" and the like.
const std::regex kTranscribed(
    R"(\b(fuer|[Uu]eber\w*|koennen|muessen|\w*aender\w*|Aenderung\w*|ausgewaehlt\w*|Geraet\w*|[Ll]oesch\w*|)"
    R"(geloescht|[Uu]ngueltig\w*|gueltig\w*|hinzufueg\w*|Schluessel\w*|[Zz]urueck|verfuegbar\w*|[Pp]ruef\w*|)"
    R"([Mm]oeglich\w*|\w*waehl\w*|\w*oeffn\w*|[Gg]eoeffnet|Groesse\w*|\w*grösse\w*|Grösse\w*|Grössen\w*|)"
    R"([Ss]chliess\w*|Tuer\w*|\w*gaenge\w*|[Ss]trasse|[Gg]ross|heiss|[Ww]eiss|\w*[Zz]aehl\w*|\w*koerper\w*|)"
    R"(\w*[Aa]ussen\w*|Fuss\w*)\b)");

TEST(OwnTexts, NoGermanWordHasLostItsUmlauts) {
  std::vector<std::string> found;
  for (const Literal& l : ownTexts()) {
    std::smatch m;
    if (std::regex_search(l.text, m, kLost))
      found.push_back(l.where + ": \"" + m.str() + "\" in \"" + l.text + "\"");
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(OwnTexts, TranscriptionsOnlyWhereTheDesignGivesThem) {
  // The design's own texts, and the words of the statement language.
  static const std::set<std::string> design = {
      "&Schliessen",
      "Bildgrösse &variabel",
      "Bildgrösse anpassen",
      "Position/Grösse",
      "Position und Grösse",
      "Objektpositionen und Grössen festlegen",
      "Schliessende Klammer erwartet",
      "schliessen",
      " schliessen",
      "TuerFenster",
      "Zaehler&-1&0&36&99&;",
      "Rahmen aussen",
      "Wenn diese Option ausgewählt ist, wird das die Bitmapgrösse der ",
      "Rechteckgrösse in der Darstellungsdefinition angepaßt",
      "Rastergrösse",
      "Bildschirmgrösse Visualisierung",
      "&Bildschirmgrösse Visualisierung",
      "gebräuchliche Bildschirmgrössen",
  };
  std::vector<std::string> found;
  for (const Literal& l : ownTexts()) {
    std::smatch m;
    if (std::regex_search(l.text, m, kTranscribed) && !design.count(l.text))
      found.push_back(l.where + ": \"" + m.str() + "\" in \"" + l.text + "\"");
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
