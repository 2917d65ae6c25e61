// Reads any bytes as a line of the compiler's report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "configurator/shell/core/CompileReport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const shell::ReportLine r = shell::readReportLine(line);
  if (r.raw.size() > line.size()) std::abort();
  shell::SyntaxError e;
  if (shell::syntaxErrorOf(r, e)) (void)shell::syntaxErrorMessage(e, r.errorText);
  return 0;
}
