#pragma once
// Copies into buffers that a host owns. Every copy is held against the
// buffer's size in bytes and always ends with a zero byte.
#include <string_view>

namespace commlib {

// Copies text and its closing zero when both fit into size bytes; false
// (and the buffer untouched) otherwise.
bool copyWhole(char* buffer, long size, std::string_view text);

// Copies as much of text as fits with its closing zero; nothing for a null
// buffer or a size below 1.
void copyCut(char* buffer, long size, std::string_view text);

}  // namespace commlib
