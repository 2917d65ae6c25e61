#pragma once
// Ending the system's programs by their window title before an update.
#include <string>

namespace platform {
class UserPort;
}

namespace updaters {

// Asks the program registered under exactly this title to end; nothing
// happens when none runs. Does not wait.
void closeByTitle(const std::string& title);

// While a program runs under title: ask it to end, wait pollMs. true once
// it is gone, false when it still runs after limitMs.
bool closeAndWait(const std::string& title, int limitMs, platform::UserPort& waits, int pollMs = 200);

}  // namespace updaters
