/*
 * Passes the arguments after the program name to the link and returns its result.
 */
#include <string>
#include <vector>

#include "links/fhz2000/Fhz2000Link.h"
#include "platform/ProcessRegistry.h"

int main(int argc, char** argv) {
  const platform::ConsoleRegistration record;
  return links::fhz::runFhz2000Link(std::vector<std::string>(argv + 1, argv + argc));
}
