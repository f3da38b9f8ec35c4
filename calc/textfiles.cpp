#include "calc/textfiles.h"

#include <fstream>
#include <iterator>

#include "calc/textfmt.h"
#include "calc/utils.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {

void AppendUTF8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// UTF-16 without its mark to UTF-8; a lone surrogate becomes U+FFFD and an
// odd last byte is dropped.
std::string UTF16ToUTF8(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUTF8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUTF8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
    }
    return out;
}

// The file's lines as UTF-8, without their line ends (CR LF or LF). A file
// that exists but cannot be read ends the request.
std::vector<std::string> ReadLines(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw ERequestFatal("cannot read a text file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ERequestFatal("cannot read a text file");
    text = DecodeTextBytes(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t cut = end;
        if (cut > start && text[cut - 1] == '\r') --cut;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

// Kinds of the lines of a section file.
enum TSectionLine { slEmpty = 0, slComment = 1, slHeader = 2, slText = 4 };

TSectionLine SectionLineKind(const std::string& line) {
    if (line.empty()) return slEmpty;
    if (line.front() == ';') return slComment;
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') return slHeader;
    return slText;
}

bool IsKeyLine(const std::string& line) { return !line.empty() && line.front() == '*' && line != "***END***"; }

// The line cut before its first "(", without leading and trailing blanks
// and control characters.
std::string KeyOf(const std::string& line) {
    return TrimBlanks(std::string_view(line).substr(0, line.find('(')));
}

}  // namespace

std::string FileNotFoundText(const std::string& fileName) { return "File \"" + fileName + "\" not found"; }

std::string NoReadingsText(const std::string& fileName) { return "File \"" + fileName + "\" holds no readings"; }

std::string DecodeTextBytes(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return std::string(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") return UTF16ToUTF8(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF") return UTF16ToUTF8(bytes.substr(2), true);
    return CodePageToUTF8(bytes);
}

void ReadSectionFile(const std::string& fileName, std::vector<std::string>& items, std::string& err) {
    if (!FileExists(fileName)) {
        err = FileNotFoundText(fileName);
        return;
    }
    const std::vector<std::string> lines = ReadLines(fileName);
    items.clear();
    std::size_t i = 0;
    while (i < lines.size()) {
        if (SectionLineKind(lines[i]) != slHeader) {
            ++i;
            continue;
        }
        // A header: the section's text runs to the first line that is not
        // text; a header there opens the next section at once.
        std::string text;
        for (++i; i < lines.size() && SectionLineKind(lines[i]) == slText; ++i) text += lines[i];
        items.push_back(text);
    }
    err.clear();
}

bool ReadInterpretation(const std::string& fileName, std::vector<std::string>& keys,
                        std::vector<std::string>& texts, Byte /*flag*/, std::string& err) {
    if (!FileExists(fileName)) {
        err = "Can't read the interpretaion\r\n" + FileNotFoundText(fileName);
        return false;
    }
    const std::vector<std::string> lines = ReadLines(fileName);
    std::size_t i = 0;
    while (i < lines.size() && !IsKeyLine(lines[i]) && lines[i] != "***END***") ++i;
    if (i == lines.size()) return true;
    std::string current = lines[i++];
    while (IsKeyLine(current)) {
        keys.push_back(KeyOf(current));
        ++i;  // the line after the key line is not part of the text
        std::string text;
        current.clear();
        while (i < lines.size()) {
            const std::string& line = lines[i++];
            if (!line.empty() && line.front() == '*') {
                current = line;
                break;
            }
            // A line that begins with "*" only once its at signs are gone
            // belongs to the text and opens the next entry as well.
            const std::string stripped = StripChars(line, "@");
            text += stripped + "<br>";
            if (!stripped.empty() && stripped.front() == '*') {
                current = stripped;
                break;
            }
        }
        texts.push_back(text);
    }
    return true;
}
