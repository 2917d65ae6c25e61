// A program file as kexdump reads it: the lines, every "&CODE" block and
// the listing of its code. None of it may fault, and the listing must cover
// the code exactly once, item by item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "format/CodeLines.h"
#include "format/CodeListing.h"
#include "format/ProgramFileLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  format::ProgramFileText text = format::readProgramFileText(bytes);
  if (!text.ok) return 0;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    auto length = format::keyValue(text.lines[i].text, "&CODE=");
    if (!length) continue;
    const std::string count(*length);
    char* end = nullptr;
    const unsigned long declared = std::strtoul(count.c_str(), &end, 10);
    if (count.empty() || *end != 0 || declared > 1u << 20) continue;
    format::CodeLineDecoder decoder(declared);
    while (decoder.state() == format::CodeLineDecoder::State::More && ++i < text.lines.size())
      decoder.addLine(text.lines[i].text);
    if (decoder.state() != format::CodeLineDecoder::State::Done) continue;
    std::size_t next = 0;
    for (const format::ListingLine& line : format::listCode(decoder.bytes())) {
      if (line.offset != next || line.length == 0) std::abort();
      next += line.length;
    }
    if (next != decoder.bytes().size()) std::abort();
    format::formatListing(decoder.bytes());
  }
  return 0;
}
