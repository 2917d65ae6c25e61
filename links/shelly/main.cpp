/*
 * Passes the arguments without the program name on, holding a console registration meanwhile.
 */
#include <string>
#include <vector>

#include "links/shelly/ShellyLink.h"
#include "platform/ProcessRegistry.h"

int main(int argc, char** argv) {
  const platform::ConsoleRegistration record;
  return links::shelly::runShellyLink(std::vector<std::string>(argv + 1, argv + argc));
}
