/*
 * Passes the arguments after the program name to runFhz1xxxLink and returns its result.
 */
#include <string>
#include <vector>

#include "links/fhz1xxx/Fhz1xxxLink.h"
#include "platform/ProcessRegistry.h"

int main(int argc, char** argv) {
  const platform::ConsoleRegistration record;
  return links::fhz::runFhz1xxxLink(std::vector<std::string>(argv + 1, argv + argc));
}
