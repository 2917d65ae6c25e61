/*
 * Runs one compilation from the language files to the program file and turns its outcome into a
 * result code and a report. All steps share one CompilerState, so their order matters: the source
 * is read only after the language tables are loaded, and the program file is written only after
 * every object has compiled. Each way out tries to write the report first.
 */
#include "compiler/CompilerDriver.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "compiler/CompilePass.h"
#include "compiler/CompileReport.h"
#include "compiler/CompilerState.h"
#include "compiler/LanguageFiles.h"
#include "compiler/ProgramFileSections.h"
#include "compiler/SourceReader.h"

namespace compiler {

// -2 gives 254. -256 has a low byte of 0 and would look like success, so it becomes 1.
int exitStatus(int result) {
  if (result == 0) return 0;
  int status = result & 0xFF;
  return status == 0 ? 1 : status;
}

std::size_t sourceLimitSetting() {
  const char* text = std::getenv("OVCOMPILE_SOURCE_LIMIT");
  if (!text || !*text) return 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // Text behind the digits, as in "12k", voids the setting. The sign is checked because strtoull
  // takes "-5" and wraps it to a huge number.
  if (*end != 0 || text[0] == '-') return 0;
  return static_cast<std::size_t>(value);
}

std::string languagePrefixOf(const std::string& argument) {
  if (argument.empty() || argument.back() == '/') return argument;
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined stays a plain prefix.
  if (std::filesystem::is_directory(argument, error)) return argument + "/";
  return argument;
}

int runCompiler(const std::string& sourcePath, const std::string& languagePrefix,
                StatementCompiler& statements, std::size_t sourceLimit) {
  CompilerState state;
  return runCompiler(state, sourcePath, languagePrefix, statements, sourceLimit);
}

int runCompiler(CompilerState& state, const std::string& sourcePath, const std::string& languagePrefix,
                StatementCompiler& statements, std::size_t sourceLimit) {
  // 0 keeps the default already in the state.
  if (sourceLimit > 0) state.sourceLimit = sourceLimit;
  state.sourcePath = sourcePath;
  state.languagePrefix = languagePrefixOf(languagePrefix);

  struct Reader {
    int (*read)(CompilerState&);
    std::string_view name;
  };
  // The first file that fails ends the run with its reader's code.
  for (const Reader& r : {Reader{readCompLang1, kCompLang1}, Reader{readCompLang2, kCompLang2},
                          Reader{readCompLang3, kCompLang3}}) {
    int code = r.read(state);
    if (code < 0) {
      const std::string tried = state.languagePrefix + std::string(r.name);
      std::fprintf(stderr, "OVCompile: language file %s not found\n", tried.c_str());
      state.reportLines.push_back(report::languageFileMissing(r.name));
      writeCompileReport(state, 1);
      return code;
    }
  }
  readCompLangKeys(state);
  setAstroDefaults(state);

  // Any failed or empty read becomes -2, and the compile pass is skipped. The pass returns 1 on
  // success, hence the test for below zero.
  int result = readSourceFile(state, sourcePath) <= 0 ? -2 : compileAllObjects(state, statements);
  if (result < 0) {
    if (writeCompileReport(state, 1) < 0) result = -1;
    return result;
  }

  result = writeProgramFile(state);
  // The report is written whatever the result. The test of result comes second so that it only
  // guards the clean-up: a failed program file keeps its own code.
  if (writeCompileReport(state, result == 0 ? 0 : 1) < 0 && result == 0) {
    // Without a report the caller cannot learn of the success, and the
    // program file must not stand alone.
    std::remove(outputPath(sourcePath, ".KEX").c_str());
    std::fprintf(stderr, "Error - File %s not written\n", outputPath(sourcePath, ".LST").c_str());
    result = -1;
  }
  return result;
}

}  // namespace compiler
