#pragma once
// Readers of the four language files. Each file path is the language
// prefix followed by the file name.
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler {

inline constexpr std::string_view kCompLang1 = "CompLang1.KVR";
inline constexpr std::string_view kCompLang2 = "CompLang2.KVR";
inline constexpr std::string_view kCompLang3 = "CompLang3.KVR";
inline constexpr std::string_view kCompLangKeys = "CompLangKeys.KVR";

int readCompLang1(CompilerState& state);     // 1, or -4 when it cannot be opened
int readCompLang2(CompilerState& state);     // 1, or -5
int readCompLang3(CompilerState& state);     // 1, or -6
int readCompLangKeys(CompilerState& state);  // 1, or -6

// The same readers on the file's bytes.
void readCompLang1Bytes(CompilerState& state, std::string_view bytes);
void readCompLang2Bytes(CompilerState& state, std::string_view bytes);
void readCompLang3Bytes(CompilerState& state, std::string_view bytes);
void readCompLangKeysBytes(CompilerState& state, std::string_view bytes);

}  // namespace compiler
