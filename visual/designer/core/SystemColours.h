#pragma once
// The system colours the colour dialog offers by name.
#include <optional>
#include <string>
#include <vector>

#include "configurator/model/Records.h"

namespace designer {

struct SystemColourChoice {
  const char* name;
  model::Colour colour;
};
const std::vector<SystemColourChoice>& SystemColourChoices();

// The colour of a choice's text: a listed name, or a text that reads as a
// whole number taken as the colour itself; none otherwise.
std::optional<model::Colour> ColourOfChoice(const std::string& text);

}  // namespace designer
