// Text helpers every layer uses: ASCII case, trimming, splitting and the
// marker replacements pages are built with. Texts are UTF-8; character
// counts count UTF-8 characters, not bytes. Case changes touch ASCII letters
// only, so Cyrillic text passes through unchanged.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ASCII letters upper-cased or lower-cased, other bytes unchanged.
std::string UpperAscii(std::string_view s);
std::string LowerCaseAscii(std::string_view s);
// Equal texts when ASCII letters are compared without case.
bool SameText(std::string_view a, std::string_view b);

// The text without blanks and control characters at both ends.
std::string_view TrimView(std::string_view s);
std::string TrimBlanks(std::string_view s);
// The text without control characters (C0 but the tab, DEL, and the UTF-8
// forms of C1), as request values are read.
std::string DropControls(std::string_view s);

// Number of UTF-8 characters of a text.
std::size_t Utf8Length(std::string_view text);
// Byte length of the UTF-8 character that starts at text[i].
std::size_t Utf8CharBytes(std::string_view text, std::size_t i);

// Trimmed parts of the trimmed text between delimiters; an empty delimiter
// gives the whole trimmed text, a blank text no part.
std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter);

// Replaces the first occurrence of the pattern, searching again from the
// start each time: a one-character pattern is replaced once only, a longer
// one at most 13 times (date, hour and age formats rely on these caps). An
// empty pattern replaces nothing.
void ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement);
// Replaces every occurrence; an empty replacement deletes.
void ReplaceEvery(std::string& text, std::string_view pattern, std::string_view replacement);
// Replaces the first occurrence only.
void ReplaceFirst(std::string& text, std::string_view pattern, std::string_view replacement);
