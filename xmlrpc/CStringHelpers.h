#pragma once
// Helpers on zero-terminated 8-bit texts. New texts come from malloc and
// belong to the caller, who releases them with free(). A null text never
// faults: each helper answers it with its stated null result, -1 or 0.
// Positions count from 0, field numbers from 1; a blank is 0x20 only.

namespace XmlRpc {

// Searching and comparing.
int StrFindChar(const char* text, char c, int start);
int StrFindFrom(int start, const char* text, const char* pattern);
int StrFind(const char* text, const char* pattern);
// 1 when a and b agree in the count positions from start, else 0.
int StrEqualAt(const char* a, const char* b, int start, int count);
int StrCountChar(const char* text, char c);

// Case and in-place editing.
char CharToUpper(char c);  // a-z and ä ö ü
char* StrUpper(char* text);
char* StrLower(char* text);  // A-Z only
char* StrReplaceChar(char* text, char from, char to);
int StrReverse(char* text);
void StrTrimLeft(char* text);
void StrTrimRight(char* text);
void StrTrim(char* text);

// Copies of parts; null when nothing is taken.
char* StrLeft(const char* text, unsigned count);
char* StrRight(const char* text, unsigned count);
char* StrMid(const char* text, int start, int count);
// Copies the part StrMid takes into dest (destSize bytes); the number of
// characters copied, or 0 with dest untouched when it does not fit.
int StrMidCopy(char* dest, int destSize, const char* text, int start, int count);
// Copies that part into dest, which has room for count + 1 characters.
void StrMidInto(const char* text, char* dest, int start, int count);

// Numbers to text (C locale).
char* StrFromInt(int value);
char* StrFromIntPadded(int value, int width);
// Writes the decimal digits into buffer (room for 12); returns the length.
int IntToDecimalText(char* buffer, int value);
// decimals < 0: "%f" with trailing zeros cut; else that many decimals (<= 9).
char* StrFromDouble(double value, int decimals);

// Texts to numbers (C locale).
long StrToLong(const char* text);
long StrToLongChecked(const char* text, bool& ok);
// At most 30 characters; "," reads as ".".
double StrToDouble(const char* text, bool& ok);

// Copies field n of text (split at separator) into dest, which holds
// maxLength + 1 characters. Returns the field's length, 0 for a missing or
// empty field, minus the length when it does not fit, -1 for null arguments.
int StrField(char* dest, int maxLength, int n, const char* text, char separator);
// Every occurrence of search replaced, left to right without rescanning.
char* StrReplaceAll(const char* text, const char* search, const char* replacement);

}  // namespace XmlRpc
