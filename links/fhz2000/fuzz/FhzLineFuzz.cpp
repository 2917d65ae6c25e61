// Feeds arbitrary bytes to the FHZ 2000 line reading: line assembly across
// blocks, sign-on names and every line parser. The first byte splits the
// input into blocks; the clock advances per line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "links/fhz2000/FhzLineAssembler.h"
#include "links/fhz2000/FhzLineParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  links::fhz::FhzLineAssembler assembler;
  links::fhz::FhzLineParser parser;
  std::int64_t now = 0;
  const std::size_t block = 1 + data[0] % 32;
  std::vector<std::string> lines;
  for (std::size_t i = 1; i < size; i += block) {
    const std::size_t n = size - i < block ? size - i : block;
    lines.clear();
    if (assembler.feed(reinterpret_cast<const char*>(data + i), n, lines) !=
        links::fhz::FhzLineAssembler::Result::Ok)
      assembler.reset();
    for (const std::string& line : lines) {
      (void)links::fhz::FhzLineParser::signOnName(line);
      (void)parser.parse(line, now);
      now += 100 + (line.size() % 7) * 100;
    }
  }
  return 0;
}
