// Readers of the two text formats of the "dat" folder: section files (blocks
// opened by a header line in square brackets, addressed by position) and
// interpretation files (entries opened by a key line that begins with "*").
//
// Both take the file name exactly as passed. The files are 8-bit text in the
// site's code page (or UTF-8 with a byte-order mark) and come back as
// UTF-8; a line ends at CR LF or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/types.h"

// A text file's bytes as UTF-8: a byte-order mark selects UTF-8 or UTF-16
// (little or big endian); without one the bytes are in the site's code page.
std::string DecodeTextBytes(std::string_view bytes);

// The texts that name a text file a page could not use: File "<name>" not
// found, and File "<name>" holds no readings (the file is there, but not one
// text the page reads could be taken from it). Pages pass the name from the
// site folder down.
std::string FileNotFoundText(const std::string& fileName);
std::string NoReadingsText(const std::string& fileName);

// One item per section, in file order: the section's text lines joined
// without separators. A missing file sets err to File "<name>" not found and
// leaves items as they were; otherwise items is replaced and err emptied.
void ReadSectionFile(const std::string& fileName, std::vector<std::string>& items, std::string& err);

// Appends every entry's key to keys and its text to texts (the lists are not
// cleared). Lines before the first key line are passed over, and reading
// stops at "***END***". A missing file returns false, leaves the lists alone
// and sets err to the not-found message; flag is not read.
bool ReadInterpretation(const std::string& fileName, std::vector<std::string>& keys,
                        std::vector<std::string>& texts, Byte flag, std::string& err);
