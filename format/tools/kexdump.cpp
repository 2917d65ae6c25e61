// kexdump FILE   lists each object of a program file with its code by keyword
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "format/CodeLines.h"
#include "format/CodeListing.h"
#include "format/ProgramFileLines.h"

// Walks the lines once, remembering the current object until a "&CODE=" line starts a block. A
// damaged block is reported and the walk goes on, so one run shows all it can. Exit codes are 1
// for a failed read or output, 2 for wrong usage and 3 for damage.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kexdump FILE\n";
    return 2;
  }
  format::ProgramFileText text = format::readProgramFile(argv[1]);
  if (!text.ok) {
    std::cerr << "kexdump: " << argv[1] << ": " << text.error << "\n";
    return 1;
  }
  std::string object = "(no object)";
  int status = 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const std::string& line = text.lines[i].text;
    if (auto header = format::parseSectionHeader(line)) {
      if (header->word == "@OBJECT") object = "@OBJECT=" + std::string(header->value);
      continue;
    }
    if (auto name = format::keyValue(line, "NA=")) {
      // The blank marks a label that already has its name, so later "NA=" lines are passed over,
      // as are those before the first object.
      if (object.find(' ') == std::string::npos) object += " " + std::string(*name);
      continue;
    }
    auto length = format::keyValue(line, "&CODE=");
    if (!length) continue;
    char* end = nullptr;
    const std::string count(*length);
    const unsigned long declared = std::strtoul(count.c_str(), &end, 10);
    // An empty count needs its own test: strtoul would stop at the terminator and look successful.
    if (count.empty() || *end != 0) {
      std::cout << object << "  damaged code length \"" << count << "\"\n";
      status = 3;
      continue;
    }
    format::CodeLineDecoder decoder(declared);
    // The state is tested before the index moves, so a finished block does not swallow the line
    // after it.
    while (decoder.state() == format::CodeLineDecoder::State::More && ++i < text.lines.size())
      decoder.addLine(text.lines[i].text);
    std::cout << object << "  (" << declared << " bytes)\n";
    // This also catches a file that ends while the decoder still wants more.
    if (decoder.state() != format::CodeLineDecoder::State::Done) {
      std::cout << "  damaged code: " << decoder.error() << "\n";
      status = 3;
      continue;
    }
    std::cout << format::formatListing(decoder.bytes()) << "\n";
  }
  return std::cout ? status : 1;
}
