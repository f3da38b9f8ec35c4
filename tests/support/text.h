// Text probes of the tests: pieces of a page counted or looked for, and a
// file's whole content.
#pragma once

#include <algorithm>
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

// Puts a new file of the first half of a file's bytes in its place (also in
// place of a link, whose target stays whole); false when the file is empty
// or cannot be read.
inline bool HalveFile(const std::filesystem::path& file) {
    const std::string whole = FileText(file);
    if (whole.empty()) return false;
    std::filesystem::remove(file);
    std::ofstream(file, std::ios::binary) << whole.substr(0, whole.size() / 2);
    return true;
}

// The first picture name in the text made of the stem, "_", the twelve hex
// digits of the digest of what the picture draws and the ending (a
// relocation suffix or ".gif"); empty when there is none.
inline std::string DrawnPicture(const std::string& text, const std::string& stem,
                                const std::string& ending = ".gif") {
    const auto digit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
    const std::string head = stem + "_";
    for (std::size_t p = text.find(head); p != std::string::npos; p = text.find(head, p + 1)) {
        const std::size_t d = p + head.size(), e = d + 12;
        if (e + ending.size() > text.size()) break;
        if (std::all_of(text.begin() + d, text.begin() + e, digit) && text.compare(e, ending.size(), ending) == 0)
            return text.substr(p, e + ending.size() - p);
    }
    return "";
}
