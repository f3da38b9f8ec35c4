// Text probes of the tests: pieces of a page counted or looked for, and a
// file's whole content.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Whether the piece stands in the text.
inline bool Has(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// How often the piece stands in the text, occurrences not overlapping (an
// empty piece: none).
inline std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    if (piece.empty()) return n;
    for (std::size_t p = 0; (p = text.find(piece, p)) != std::string::npos; p += piece.size()) ++n;
    return n;
}

// The bytes of a file; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
