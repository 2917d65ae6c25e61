// kvrcat FILE          prints the plain lines of a scrambled or plain file
// kvrcat -s KEY FILE   prints FILE (plain) as a scrambled file with that key
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "format/ProjectSourceLines.h"
#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"

namespace {

// Returns the exit code 2 so that callers can pass it straight on.
int usage() {
  std::cerr << "usage: kvrcat FILE\n       kvrcat -s KEY FILE   (KEY 0..255)\n";
  return 2;
}

// Prints first and checks the checksum afterwards, so a damaged source still yields its lines,
// with exit code 3. Line ends come out as a single line feed.
int printPlain(const std::string& path) {
  std::string bytes;
  std::string error;
  if (!format::readFileBytes(path, bytes, &error)) {
    std::cerr << "kvrcat: " << error << "\n";
    return 1;
  }
  format::ScrambledText text = format::readScrambledText(bytes);
  if (!text.ok) {
    std::cerr << "kvrcat: " << path << ": " << text.error << "\n";
    return 1;
  }
  for (const format::TextLine& line : text.lines) {
    std::cout.write(line.text.data(), static_cast<std::streamsize>(line.text.size()));
    std::cout.put('\n');
  }
  // Flushing puts the text out before a damage message and brings a write error into the stream
  // state tested at the end.
  std::cout.flush();
  // A project source announces its checksum with "#CS#" in line 3 or 4.
  if (text.scrambled) {
    format::ProjectSourceText source = format::readProjectSource(bytes);
    if (source.status == format::ProjectSourceText::Status::Damaged) {
      std::cerr << "kvrcat: " << path << ": damaged, checksum "
                << (source.checksumLineSeen ? "" : "line missing ")
                << (source.linesAfterChecksum ? "followed by further lines " : "") << "(expected "
                << source.expectedSum << ", computed " << source.computedSum << ")\n";
      return 3;
    }
  }
  return std::cout ? 0 : 1;
}

// Builds the whole scrambled text in memory and writes it at the end, so a refused line leaves the
// standard output empty.
int scramble(const std::string& keyText, const std::string& path) {
  char* end = nullptr;
  long key = std::strtol(keyText.c_str(), &end, 10);
  // The range is checked on the long, before the cast to a byte would turn 256 into 0. An
  // overflowing number is clamped by strtol and fails here too.
  if (keyText.empty() || *end != '\0' || key < 0 || key > 255) return usage();
  // A key whose header character is a line break would split the header line, so it is refused
  // before the file is read.
  if (!format::headerCanCarry(static_cast<unsigned char>(key))) {
    std::cerr << "kvrcat: key " << key << " gives a line break as key character\n";
    return 2;
  }
  std::string bytes;
  std::string error;
  if (!format::readFileBytes(path, bytes, &error)) {
    std::cerr << "kvrcat: " << error << "\n";
    return 1;
  }
  format::HeaderRandom random;
  auto k = static_cast<unsigned char>(key);
  // The header is made for the same key that the writer uses for the lines.
  format::ScrambledTextWriter writer(k, random.header(k, format::kProgramFillers));
  for (const format::TextLine& line : format::splitTextLines(bytes)) {
    if (!writer.addLine(line.text)) {
      std::cerr << "kvrcat: " << path << ": line " << line.number << " holds a carriage return\n";
      return 1;
    }
  }
  std::cout.write(writer.bytes().data(), static_cast<std::streamsize>(writer.bytes().size()));
  std::cout.flush();
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A lone "-s" gets the usage text instead of being taken for a file name.
  if (argc == 2 && std::string(argv[1]) != "-s") return printPlain(argv[1]);
  if (argc == 4 && std::string(argv[1]) == "-s") return scramble(argv[2], argv[3]);
  return usage();
}
