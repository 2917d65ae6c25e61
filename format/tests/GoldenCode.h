#pragma once
// Compiled code that the compiler's tests expect and the interpreter's tests
// run, written once. Hex bytes with placeholders: {V:NAME.NAME} a variable's
// index, {O:NAME} an object's, {#n} the n-th pooled number, {=n} the int32 n.

namespace golden {

// $WAIT (5)
inline constexpr char kWaitFiveSeconds[] = "B1 15 28 01 01 05 29";
// $IF X = 1 $THEN / $ENDIF
inline constexpr char kIfXIsOne[] = "B1 05 00 {=22} {=23} 01 08 {V:X.X} E6 01 01 01 E0 E2";
// X := Y - 5
inline constexpr char kXIsYMinusFive[] = "B0 01 08 {V:X.X} A9 1E 01 08 {V:Y.Y} 2D 01 01 05 1F";
// X := the first pooled number
inline constexpr char kXIsFirstPooled[] = "B0 01 08 {V:X.X} A9 01 08 {#0}";
// X := 5
inline constexpr char kXIsFive[] = "B0 01 08 {V:X.X} A9 01 01 05";
// $WAIT $ABS($ABS(1))
inline constexpr char kWaitNestedAbs[] = "B1 15 1E 01 64 01 4D 28 1E 01 64 01 4D 28 01 01 01 29 1F 29 1F";
// $WAIT X * 2
inline constexpr char kWaitTwiceX[] = "B1 15 1E 01 08 {V:X.X} 2A 01 01 02 1F";
// $IF X + $ABS(Y) = 1
inline constexpr char kIfXPlusAbsYIsOne[] =
    "B1 05 00 {=39} {=40} 1E 01 08 {V:X.X} 2B 01 64 01 4D 28 1E 01 08 {V:Y.Y} 1F 29 1F E6 01 01 01 E0 E2";
// $IF (X = 1) $OR (Y = 2)
inline constexpr char kIfXIsOneOrYIsTwo[] =
    "B1 05 00 {=37} {=38} 28 01 08 {V:X.X} E6 01 01 01 29 E5 28 01 08 {V:Y.Y} E6 01 01 02 29 E0 E2";
// $IF (X + 1) * 2 = 4
inline constexpr char kIfXPlusOneTimesTwoIsFour[] =
    "B1 05 00 {=34} {=35} 1E 28 01 08 {V:X.X} 2B 01 01 01 29 2A 01 01 02 1F E6 01 01 04 E0 E2";
// $IF (X + 1 = 2)
inline constexpr char kIfParenXPlusOneIsTwo[] =
    "B1 05 00 {=30} {=31} 28 1E 01 08 {V:X.X} 2B 01 01 01 1F E6 01 01 02 29 E0 E2";
// $IF X + (1) = 2
inline constexpr char kIfXPlusParenOneIsTwo[] =
    "B1 05 00 {=30} {=31} 1E 01 08 {V:X.X} 2B 28 01 01 01 29 1F E6 01 01 02 E0 E2";
// $IF X + 1 = 2
inline constexpr char kIfXPlusOneIsTwo[] =
    "B1 05 00 {=28} {=29} 1E 01 08 {V:X.X} 2B 01 01 01 1F E6 01 01 02 E0 E2";
// $IF $ABS(X) > 1
inline constexpr char kIfAbsXAboveOne[] =
    "B1 05 00 {=28} {=29} 01 64 01 4D 28 01 08 {V:X.X} 29 EA 01 01 01 E0 E2";
// $IF X = the first pooled number
inline constexpr char kIfXIsFirstPooled[] = "B1 05 00 {=25} {=26} 01 08 {V:X.X} E6 01 08 {#0} E0 E2";
// $IF X $THEN / $ENDIF
inline constexpr char kIfX[] = "B1 05 00 {=18} {=19} 01 08 {V:X.X} E0 E2";

}  // namespace golden
