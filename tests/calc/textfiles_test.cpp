// Section and interpretation file readers, on small files of our own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calc/captions.h"
#include "calc/textfiles.h"
#include "calc/textfmt.h"
#include "tests/support/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kFixtures = std::string(VIREON_SOURCE_DIR) + "/tests/fixtures/text_files/";

// Writes the text to a fresh file of the test program's temporary folder,
// which is removed when the program ends.
std::string TempFile(const std::string& name, const std::string& text) {
    static const TTempFolder folder("vireon_textfiles");
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(ReadSectionFile, SectionsByPosition) {
    struct Case {
        const char* text;
        Lines items;
    };
    const Case cases[] = {
        {"[a]\nx\ny\n\n[b]\nz\n", {"xy", "z"}},
        {"[a]\r\nx\r\n[b]\r\nz", {"x", "z"}},          // a header right after text opens a section
        {"intro\n[a]\n;note\nx\n[b]\n", {"", ""}},      // intro and x belong to no section
        {"[]", {""}},
        {"[a]\n[\n [b]\n[c] \n", {"[ [b][c] "}},       // such lines are text
        {"[a]\n   \nq\n", {"   q"}},                    // a blanks-only line is text
        {"x\ny\n", {}},
        {"", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // 's' as a character: GCC 12 warns falsely (-Wrestrict) on "s" + a string.
        const std::string path = TempFile('s' + std::to_string(n++) + ".htm", c.text);
        Lines items = {"old"};
        std::string err = "old";
        ReadSectionFile(path, items, err);
        EXPECT_EQ(items, c.items) << c.text;
        EXPECT_EQ(err, "");
    }
}

TEST(ReadSectionFile, CodePageAndByteOrderMark) {
    Lines items;
    std::string err;
    ReadSectionFile(kFixtures + "sections_1251.htm", items, err);
    EXPECT_EQ(items, (Lines{"Привет, мир!", "plain"}));
    ReadSectionFile(kFixtures + "sections_bom.htm", items, err);
    EXPECT_EQ(items, (Lines{"Овен"}));
    // A UTF-16 mark (little endian): [a] LF Ю
    ReadSectionFile(TempFile("s16.htm", std::string("\xFF\xFE[\0a\0]\0\n\0\x2E\x04", 12)), items, err);
    EXPECT_EQ(items, (Lines{"Ю"}));
}

TEST(ReadSectionFile, MissingFileKeepsTheItems) {
    Lines items = {"kept"};
    std::string err;
    const std::string path = kFixtures + "gems0.htm";
    ReadSectionFile(path, items, err);
    EXPECT_EQ(err, "File \"" + path + "\" not found");
    EXPECT_EQ(items, Lines{"kept"});
}

TEST(ReadInterpretation, KeysAndTexts) {
    Lines keys = {"*Earlier"}, texts = {"earlier<br>"};
    std::string err;
    ASSERT_TRUE(ReadInterpretation(kFixtures + "interp_basic.txt", keys, texts, 1, err));
    EXPECT_EQ(keys, (Lines{"*Earlier", "*Sun in Aries", "*Moon"}));
    EXPECT_EQ(texts, (Lines{"earlier<br>", "First line<br> second <br>", "text<br>"}));
}

TEST(ReadInterpretation, IrregularFilesEnd) {
    // A heading before the first key is passed over; a line that begins with
    // "*" once its at signs are gone ends the text and opens the next entry;
    // a key on the last line gives an empty text.
    Lines keys, texts;
    std::string err;
    ASSERT_TRUE(ReadInterpretation(kFixtures + "interp_odd.txt", keys, texts, 1, err));
    EXPECT_EQ(keys, (Lines{"*Sun in Aries", "*Mars", "*Key at the end"}));
    EXPECT_EQ(texts, (Lines{"line one<br><br>*Mars<br>", "mars text<br>", ""}));

    for (const char* text : {"no key at all\n", "***END***\n*After the end\n-\nx\n", "", "*\n"}) {
        keys.clear();
        texts.clear();
        ASSERT_TRUE(ReadInterpretation(TempFile("i.txt", text), keys, texts, 1, err)) << text;
        EXPECT_EQ(keys.size(), texts.size()) << text;
        EXPECT_LE(keys.size(), 1u) << text;
    }
}

TEST(ReadInterpretation, MissingFile) {
    Lines keys = {"*k"}, texts = {"t"};
    std::string err;
    const std::string path = kFixtures + "KnowThyself.txt";
    EXPECT_FALSE(ReadInterpretation(path, keys, texts, 1, err));
    EXPECT_EQ(err, "Can't read the interpretaion\r\nFile \"" + path + "\" not found");
    EXPECT_EQ(keys, Lines{"*k"});
    EXPECT_EQ(texts, Lines{"t"});
}

// The site's demo texts hold every key the natal readings look up: planets
// in signs and houses, the rising sign, signs on cusps and the aspects, with
// the first word each reading tries; the gem advice has its eight sections.
TEST(DemoTexts, CoverTheNatalReadings) {
    const std::string dat = std::string(VIREON_SOURCE_DIR) + "/site/dat/";
    const auto name = [](int id) { return std::string(ObjNames[0][id]); };
    const auto sign = [](int s) { return std::string(SignNames[0][s]); };
    Lines positions;
    for (int i = 1; i <= 10; ++i) {
        for (int s = 1; s <= 12; ++s) positions.push_back("* " + name(i) + " in " + sign(s));
        for (int h = 1; h <= 12; ++h) positions.push_back("* " + name(i) + " in " + OrdinalText(h) + " House");
    }
    for (int s = 1; s <= 12; ++s) {
        positions.push_back("* Ascendant in " + sign(s));
        for (int h = 1; h <= 12; ++h) positions.push_back("* " + sign(s) + " on " + OrdinalText(h) + " House cusp");
    }
    Lines kid = positions, natr = positions;
    for (int i = 1; i <= 10; ++i)
        for (int j = i + 1; j <= 10; ++j)
            for (const char* word : {"conjunct", "opposition or square", "trine or sextile"})
                kid.push_back("* " + name(i) + " " + word + " " + name(j));
    for (int i = 1; i <= 21; ++i)
        for (int j = i + 1; j <= 21; ++j) {
            if (i == 11 || i == 20 || j == 11 || j == 20) continue;
            for (const char* word : {"Conjunction", "oppos", "square", "trine", "sextile"})
                natr.push_back("* " + name(i) + " " + word + " " + name(j));
        }
    for (const auto& [file, wanted] : {std::pair{"Know_Your_Kid_1-4.TXT", kid}, std::pair{"KnowThyself.txt", natr}}) {
        Lines keys, texts;
        std::string err;
        ASSERT_TRUE(ReadInterpretation(dat + file, keys, texts, 1, err)) << err;
        ASSERT_EQ(keys.size(), texts.size());
        for (const std::string& key : wanted) {
            const auto it = std::find(keys.begin(), keys.end(), key);
            ASSERT_NE(it, keys.end()) << file << ": " << key;
            EXPECT_TRUE(texts[it - keys.begin()].ends_with(".<br>")) << key;
        }
    }
    for (const char* file : {"gems0.htm", "gems1.htm"}) {
        Lines items;
        std::string err;
        ReadSectionFile(dat + file, items, err);
        EXPECT_EQ(err, "");
        EXPECT_EQ(items.size(), 8u) << file;
    }
}

}  // namespace
