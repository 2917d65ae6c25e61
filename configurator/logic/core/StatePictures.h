#pragma once
// State-picture texts ("Typ;1B:ref;2B:ref;OZ:n"): picture keys set, removed,
// renumbered and exchanged as whole keys, so "1B:" never touches "11B:".
#include <string>
#include <string_view>

namespace logic {

// The picture key of state n ("3B:").
std::string PictureKey(int state);
// The value of the field that begins with key (empty when none).
std::string WholeKeyValue(std::string_view key, std::string_view text);
bool HasWholeKey(std::string_view key, std::string_view text);
// Replaces the value of the field that begins with key; false when absent.
bool SetWholeKey(std::string_view key, std::string_view value, std::string& text);
// Removes the field that begins with key with its ";"; trailing ";" removed.
bool DeleteWholeKey(std::string_view key, std::string& text);
// True when some field is a picture key (digits, "B:").
bool HasPictureKeys(std::string_view text);

// The object editor's picture choice for a state: replaces its picture,
// else inserts it before the "OZ:" field or appends it.
void AssignStatePicture(int state, std::string_view ref, std::string& text);
// Removes the picture of the state and moves the pictures of the later
// states one number down.
void DeleteStateRenumber(int state, std::string& text);
// Exchanges the picture keys of two states.
void SwapStatePictures(int a, int b, std::string& text);

// The picture reference of a chosen file: bare name when it lies directly
// in the picture folder, else the full path, behind the kind letter of its
// extension. False for an extension other than .BMP, .JPG or .PNG.
bool PictureFileReference(std::string_view file, std::string_view folder, std::string& ref);

}  // namespace logic
