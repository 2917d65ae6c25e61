/*
 * Maps the colour names a dialog offers, or a typed number, to a colour value; the lookup walks
 * the same table that is handed out as the list, so names and values stay in step.
 */
#include "visual/designer/core/SystemColours.h"

#include "configurator/model/TextHelpers.h"

namespace designer {

namespace {
// A system colour has 0xFF in its top byte and the index below it, so sys(15) is 0xFF00000F.
constexpr model::Colour sys(int index) {
  return static_cast<model::Colour>(0xFF000000u + static_cast<unsigned>(index));
}
}  // namespace

const std::vector<SystemColourChoice>& SystemColourChoices() {
  // The literals break after \xE4 and \xFC because a hex escape would swallow the following c or b
  // as further digits.
  static const std::vector<SystemColourChoice> choices = {{"Buttonfl\xE4"
                                                           "che",
                                                           sys(15)},
                                                          {"Hintergrund", sys(1)},
                                                          {"Infohintergrund", sys(24)},
                                                          {"Fenster", sys(5)},
                                                          {"Fensterrahmen", sys(6)},
                                                          {"Men\xFC", sys(4)},
                                                          {"Men\xFC"
                                                           "balken",
                                                           sys(30)}};
  return choices;
}

std::optional<model::Colour> ColourOfChoice(const std::string& text) {
  for (const SystemColourChoice& c : SystemColourChoices())
    if (text == c.name) return c.colour;
  if (auto v = model::ParseInt(model::TrimBlanks(text))) return *v;
  return std::nullopt;
}

}  // namespace designer
