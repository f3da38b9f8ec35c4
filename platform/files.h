// Files read whole, and files written whole or not at all.
#pragma once

#include <string>
#include <string_view>

// Writes the bytes to a fresh temporary file beside fileName (mode 0644) and
// renames it into place, so that a reader, or another process writing the
// same file, never sees it half-written. Returns "" or the reason of the
// failure (the system's error text); the temporary file is then removed.
std::string WriteFileInPlace(const std::string& fileName, std::string_view bytes);

// Reads the regular file fileName whole into bytes. False, with bytes
// empty, when there is no such file, when the name is a folder or anything
// else that is not a regular file, or when reading fails.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);
