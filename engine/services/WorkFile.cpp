// "workfile" [operation, file, new path]: deletes or renames one of the
// engine's files, or ends the engine. Files are confined to the history
// and write folders; any other path is refused with a log line.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/services/EngineMethods.h"

namespace engine::services {

namespace {

// The real path of a folder; empty when it does not resolve.
std::string realFolder(const std::string& folder) {
  char buf[PATH_MAX];
  if (!::realpath(folder.c_str(), buf)) return std::string();
  return buf;
}

// The folder part of a path: up to its last "/", "." when it has none.
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool hasDotDot(const std::string& path) {
  std::string part;
  for (char c : path + "/") {
    if (c == '/' || c == '\\') {
      if (part == "..") return true;
      part.clear();
    } else {
      part += c;
    }
  }
  return false;
}

// The path begins with the folder prefix, names something behind it, and
// its folder resolves to the prefix's folder or one below it.
bool inFolder(const std::string& path, const std::string& prefix) {
  if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return false;
  if (prefix.empty() && path[0] == '/') return false;
  const std::string base = realFolder(folderOf(prefix + "x"));
  const std::string here = realFolder(folderOf(path));
  if (base.empty() || here.empty()) return false;
  return here == base || here.compare(0, base.size() + 1, base == "/" ? base : base + "/") == 0;
}

bool confined(const EngineLog& log, const std::string& path) {
  if (path.empty() || hasDotDot(path) || path.back() == '/') return false;
  return inFolder(path, log.historyFolder()) || inFolder(path, log.writeFolder());
}

}  // namespace

void xmlWorkFile::execute(XmlRpcValue& params, XmlRpcValue& result) {
  if (params.getType() != XmlRpcValue::TypeArray || params.size() == 0) return answer(result, -1);
  const bool withNewPath = params.size() >= 3;
  const std::string operation = textParam(params, 0);
  const std::string file = textParam(params, 1);
  const std::string newPath = textParam(params, 2);

  EngineLog& log = ctx_.state.log;
  if (log.historyFile().path() == file) log.historyFile().close();
  if (log.syslogFile().path() == file) log.syslogFile().close();
  ctx_.access.with([&](interp::Interpreter& it) {
    if (it.statementFile.path == file) it.statementFile.close();
  });

  if (operation == "end") {
    ctx_.state.run.endRequested.store(true);
    ctx_.state.run.stopRequested.store(true);
    return answer(result, 0);
  }
  if (operation != "del" && operation != "ren") return answer(result, 0);
  if (operation == "ren" && !withNewPath) return answer(result, -1);
  for (const std::string* path : {&file, &newPath}) {
    if (path == &newPath && operation == "del") break;
    if (!confined(log, *path)) {
      log.writeLog(1, "workfile refused outside the data folders: ", *path);
      return answer(result, -1);
    }
  }
  const int rc = operation == "del" ? ::unlink(file.c_str()) : std::rename(file.c_str(), newPath.c_str());
  answer(result, rc == 0 ? 0 : -1);
}

}  // namespace engine::services
