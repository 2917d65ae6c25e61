#pragma once
// The passwords of the user list as the engine's sign-on answer carries them.
#include <string>
#include <string_view>

namespace visu {

// The first character is the key K; every other character c with c and
// K xor c both 32 or above becomes K xor c; the result is reversed. An empty
// or one-character text gives an empty password.
std::string UnscrambleUserPassword(std::string_view text);

}  // namespace visu
