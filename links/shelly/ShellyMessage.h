#pragma once
// Turns the text of one Shelly publication ("/" + device id + "/" + the rest
// of the topic, followed by the payload) into the events for the engine.
#include <string>
#include <vector>

#include "links/core/LinkEvent.h"

namespace links::shelly {

struct ShellyEvent {
  LinkEvent event;      // address: the device id
  bool always = false;  // sent whatever the engine gate says
};

std::vector<ShellyEvent> parseShellyMessage(const std::string& text);

// "/" + the topic after "shellies/" + the payload, printable characters
// only, at most 4095; empty when the topic does not begin "shellies/".
std::string shellyMessageText(const std::string& topic, const std::string& payload);

}  // namespace links::shelly
