// B1 71, 72, 73, 77, B4: lines appended to text files, files deleted, value
// files read and the saved values written. Every name stays inside the
// write folder.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/interp/DataPath.h"
#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/SavedValues.h"
#include "engine/core/interp/StatementParams.h"
#include "engine/core/interp/Statements.h"
#include "engine/core/interp/ValueChange.h"
#include "format/ByteCode.h"
#include "platform/AtomicFile.h"

namespace engine::interp {

namespace bc = format::bc;

namespace {

constexpr char kMsgWriteError[] = "Error writing file ";
constexpr char kMsgReadValueFile[] =
    "Fehler beim \xD6"
    "ffnen der Datei mit LESEWERTEDATEI: ";
constexpr char kMsgOutsideFolder[] =
    "IPF - Dateiname au\xDF"
    "erhalb des Schreibordners: ";
constexpr std::size_t kValueLineMax = 2045;
constexpr int kOriginJob = 9;

// The confined path of a statement's file name; a refused name is logged.
std::optional<std::string> pathOf(Interpreter& it, const std::string& name) {
  auto path = confinedPath(it, name);
  if (!path) it.state.log.writeLog(1, kMsgOutsideFolder, name);
  return path;
}

// Enters on the statement's code byte, as the other handlers here do. The result is 0 only on a
// code fault; a refused name or a failed open still counts as a finished statement and gives 1.
int writeFile(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const auto name = readTextParam(it);
  if (!name) {
    skipToCloseParen(it);
    return kResultFileNameMissing;
  }
  it.skip(1);
  bool ok = false;
  ValueRecord line = evaluateExpression(it, ValueType::Text, ok);
  it.skip(1);
  const ValueRecord mode = evaluateExpression(it, ValueType::Integer, ok);
  it.skipIf(bc::kCloseParen);
  if (!ok || !line.text || it.codeFault) return it.codeFault ? 0 : 1;
  auto path = pathOf(it, *name);
  if (!path) return 1;
  StatementFile& f = it.statementFile;
  // A trailing "*" starts the file afresh: "log.txt*" removes log.txt and then appends to a new
  // one. The handle is closed and the stored path cleared first, so that the open below is sure to
  // happen.
  if (!path->empty() && path->back() == '*') {
    path->pop_back();
    f.close();
    f.path.clear();
    std::remove(path->c_str());
  }
  // The handle stays open between statements, so further lines for the same path reuse it; another
  // path closes the previous file.
  if (*path != f.path || !f.isOpen()) {
    f.close();
    f.file = std::fopen(path->c_str(), "ab");
  }
  if (!f.isOpen()) {
    it.state.log.writeLog(1, kMsgWriteError, *path);
    return 1;
  }
  f.path = *path;
  expandPlaceholders(it, line);
  // Mode 0 adds no line end, 2 adds CR LF, and other numbers add LF.
  const char* end = mode.number == 0 ? "" : mode.number == 2 ? "\r\n" : "\n";
  std::fputs(line.text->c_str(), f.file);
  std::fputs(end, f.file);
  // The handle stays open, so the line is flushed for other readers of the file to see it now.
  std::fflush(f.file);
  return 1;
}

// Closes the statement file, and the history file and system log, when the
// path is theirs.
void closeFilesAt(Interpreter& it, const std::string& path) {
  StatementFile& f = it.statementFile;
  if (path == f.path) {
    f.close();
    f.path = " ";
  }
  if (path == it.state.log.historyFile().path()) it.state.log.historyFile().close();
  if (path == it.state.log.syslogFile().path()) it.state.log.syslogFile().close();
}

int deleteFile(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const auto name = readTextParam(it);
  it.skipIf(bc::kCloseParen);
  if (!name) return 0;
  if (const auto path = pathOf(it, *name)) {
    // Open handles go first: otherwise later lines could go into a file that no longer has a name,
    // or the removal could fail.
    closeFilesAt(it, *path);
    std::remove(path->c_str());
  }
  return 1;
}

int closeFiles(Interpreter& it) {
  it.skip(1);
  if (it.statementFile.isOpen()) {
    it.statementFile.close();
    it.statementFile.path = " ";
  }
  return 1;
}

int readValueFile(Interpreter& it) {
  it.skip(1);
  it.skipIf(bc::kOpenParen);
  const auto name = readTextParam(it);
  it.skipIf(bc::kCloseParen);
  if (!name) return kResultFileNameMissing;
  const auto path = pathOf(it, *name);
  if (!path) return 1;
  // The append handle is given up before its own file is read back.
  if (*path == it.statementFile.path) {
    it.statementFile.close();
    it.statementFile.path = " ";
  }
  std::string bytes;
  std::string error;
  const platform::ReadStatus read = platform::readWholeFile(*path, bytes, &error);
  if (read != platform::ReadStatus::Read) {
    // Nothing is taken from a file that cannot be read whole.
    it.state.log.writeLog(1, kMsgReadValueFile, *path);
    return 1;
  }
  // Lines of at most kValueLineMax characters; a longer one is taken in
  // pieces, each a line of its own.
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t feed = bytes.find('\n', at);
    // A line of 3000 characters gives pieces of 2045 and 955. No line feed is skipped after the
    // first piece, because the stop then stands on an ordinary character.
    const std::size_t stop = std::min(feed == std::string::npos ? bytes.size() : feed, at + kValueLineMax);
    std::string_view line(bytes.data() + at, stop - at);
    at = stop < bytes.size() && bytes[stop] == '\n' ? stop + 1 : stop;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Lines starting with ";" are comments. The test runs per piece, so it also applies to the
    // continuation of an overlong line; empty lines are passed on.
    if (line.empty() || line[0] != ';') assignValueLine(it, line, kSourceProgram, kOriginJob);
  }
  return 1;
}

int saveAllValues(Interpreter& it) {
  it.skip(1);
  saveValues(it);
  return 1;
}

}  // namespace

// Pairs each statement code with its handler; the table is built on the first call and shared
// afterwards.
const std::vector<StatementHandler>& fileHandlers() {
  static const std::vector<StatementHandler> handlers = {
      {0x71, writeFile}, {0x72, deleteFile}, {0x73, closeFiles}, {0x77, readValueFile}, {0xB4, saveAllValues},
  };
  return handlers;
}

}  // namespace engine::interp
