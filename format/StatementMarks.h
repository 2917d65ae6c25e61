#pragma once
// Marks in front of the lines of an object's statement list: who made the
// line and what it is. Shared by the editors, the project writer and the
// compiler.

namespace format {

inline constexpr char kMenuMarkChar = 28;     // after "-": a statement made from menus
inline constexpr char kHiddenMarkChar = 23;   // after "-": a statement generated for a section
inline constexpr char kSectionMarkChar = 25;  // third character: a section line
inline constexpr char kDeleteMarkChar = 24;   // first character: a line being rewritten

inline constexpr const char* AnwMark = "-\x1C";
inline constexpr const char* AnwHiddenMark = "-\x17";
inline constexpr char AnwSectionMark = kSectionMarkChar;
inline constexpr char AnwDeleteMark = kDeleteMarkChar;

}  // namespace format
