#include <string>
#include <vector>

#include "links/shelly/ShellyLink.h"

int main(int argc, char** argv) {
  return links::shelly::runShellyLink(std::vector<std::string>(argv + 1, argv + argc));
}
