#include <string>
#include <vector>

#include "links/fhz1xxx/Fhz1xxxLink.h"

int main(int argc, char** argv) {
  return links::fhz::runFhz1xxxLink(std::vector<std::string>(argv + 1, argv + argc));
}
