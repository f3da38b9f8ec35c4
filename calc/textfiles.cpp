#include "calc/textfiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/textfmt.h"
#include "platform/codepage.h"
#include "platform/errors.h"

namespace {

// The file's lines as UTF-8, without their line ends (CR LF or LF). A file
// that exists but cannot be read ends the request.
std::vector<std::string> ReadLines(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw ERequestFatal("cannot read a text file");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ERequestFatal("cannot read a text file");
    text = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : CodePageToUTF8(text);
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

bool FileExists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

std::string NotFoundText(const std::string& fileName) { return "File \"" + fileName + "\" not found"; }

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
    const std::string key = line.substr(0, line.find('('));
    std::size_t b = 0, e = key.size();
    while (b < e && static_cast<unsigned char>(key[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(key[e - 1]) <= ' ') --e;
    return key.substr(b, e - b);
}

}  // namespace

void ReadSectionFile(const std::string& fileName, std::vector<std::string>& items, std::string& err) {
    if (!FileExists(fileName)) {
        err = NotFoundText(fileName);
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
        err = "Can't read the interpretaion\r\n" + NotFoundText(fileName);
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
