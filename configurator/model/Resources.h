#pragma once
// Text resources built into the program (resources/*.txt, by name without
// extension).
#include <optional>
#include <string>
#include <string_view>

namespace model {

std::optional<std::string> findTextResource(std::string_view name);

// ResourceToString: the bytes of the resource of that name and kind; throws
// std::runtime_error when there is none or it is empty.
std::string ResourceToString(std::string_view name, std::string_view kind = "TEXT");

}  // namespace model
