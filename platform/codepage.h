// Conversion between UTF-8 (inside the program) and the site's 8-bit code page
// (files without a byte-order mark, and the written page).
#pragma once

#include <string>
#include <string_view>

// The site's code page, default "windows-1251".
const std::string& SiteCodePage();
void SetSiteCodePage(const std::string& name);

// 8-bit text in the site's code page to UTF-8.
std::string CodePageToUTF8(std::string_view bytes);
// UTF-8 to the site's code page; characters it lacks become HTML numeric
// character references so nothing is lost.
std::string UTF8ToCodePage(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool IsValidUTF8(std::string_view s);
// Cuts text at `maxChars` characters, never inside a UTF-8 sequence.
std::string CutUTF8(std::string_view s, std::size_t maxChars);
// Escapes & < > " ' for insertion into HTML text or attributes.
std::string HtmlEscape(std::string_view s);
