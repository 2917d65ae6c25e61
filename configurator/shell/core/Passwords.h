#pragma once
// Project and access passwords are kept only in a salted one-way form:
// PBKDF2-HMAC-SHA256 with a fresh random salt each time, written as
// "$pbkdf2$" + iterations + "$" + salt (hex) + "$" + hash (hex). That text
// is longer than ten characters and holds no ";", "=", "&" or blank, so it
// sits in key lines and ";" lists and is told apart from a plain password.
#include <string>
#include <string_view>

#include "configurator/model/Records.h"

namespace shell {

// The stored form of text; empty for an empty text.
std::string StorePassword(std::string_view text);
bool IsStoredPassword(std::string_view stored);
// text matches stored: hashed with the stored salt it gives the stored
// hash; a plain value (from an older file) matches by equality. An empty
// stored value matches nothing.
bool PasswordMatches(std::string_view stored, std::string_view text);

// The text without leading and trailing blanks and control characters.
std::string TrimPassword(std::string_view text);

// Replaces every plain value a loaded file carried (project password and
// the four access slots) by its stored form.
void StorePlainPasswords(model::TEinstData& e);

}  // namespace shell
