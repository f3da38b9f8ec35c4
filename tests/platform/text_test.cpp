#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace {
std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}
std::string Replaced(std::string text, const std::string& pattern, const std::string& replacement) {
    ReplaceAll(text, pattern, replacement);
    return text;
}
}  // namespace

TEST(Text, ReplaceAllCaps) {
    EXPECT_EQ(Replaced("aaa", "a", "b"), "baa");                       // one character: once
    EXPECT_EQ(Replaced(Repeat("ab", 20), "ab", "x"), Repeat("x", 13) + Repeat("ab", 7));
    EXPECT_EQ(Replaced("ab", "ab", "abab"), Repeat("ab", 14));          // stops after 13 rounds
    EXPECT_EQ(Replaced("x<!--#M-->y<!--#M-->", "<!--#M-->", "[]"), "x[]y[]");
    EXPECT_EQ(Replaced("abc", "", "z"), "abc");
    EXPECT_EQ(Replaced("abc", "zz", "q"), "abc");
    EXPECT_EQ(Replaced("°°", "°", "d"), "d°");  // a one-character pattern of two bytes
    // The search starts again at the beginning: an occurrence formed across
    // the replacement is found.
    EXPECT_EQ(Replaced("aabb", "ab", ""), "");
}

TEST(Text, ReplaceEvery) {
    std::string t = "he^^she said he^^she would";
    ReplaceEvery(t, "he^^she", "she");
    EXPECT_EQ(t, "she said she would");
    t = Repeat("ab", 20);
    ReplaceEvery(t, "ab", "");
    EXPECT_EQ(t, "");
    t = "aaa";
    ReplaceEvery(t, "a", "aa");  // a replacement holding the pattern ends too
    EXPECT_EQ(t, "aaaaaa");
}

TEST(Text, SplitText) {
    EXPECT_EQ(SplitText("a; b;;c", ";"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(SplitText("a;b;", ";"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_TRUE(SplitText("", ";").empty());
    EXPECT_TRUE(SplitText("   ", ";").empty());
    EXPECT_EQ(SplitText(" word ", ";"), (std::vector<std::string>{"word"}));
    EXPECT_EQ(SplitText("a b", ""), (std::vector<std::string>{"a b"}));
}

TEST(Text, ReplaceFirstCaseAndTrim) {
    std::string t = "dd°mm dd";
    ReplaceFirst(t, "dd", "05");
    EXPECT_EQ(t, "05°mm dd");
    ReplaceFirst(t, "", "x");
    EXPECT_EQ(t, "05°mm dd");
    EXPECT_EQ(UpperAscii("Acal-Ёж"), "ACAL-Ёж");
    EXPECT_EQ(LowerCaseAscii("NAT_Name Ёж"), "nat_name Ёж");
    EXPECT_TRUE(SameText("Content-Type", "content-TYPE"));
    EXPECT_FALSE(SameText("Ёж", "ёж"));
    EXPECT_EQ(TrimBlanks("\t a b \r\n"), "a b");
    EXPECT_EQ(Utf8Length("Ёж°a"), 4u);
    // Controls go (C0 but the tab, DEL, C1); letters whose UTF-8 bytes
    // look alike stay (Ѐ is D0 80, the no-break space C2 A0).
    EXPECT_EQ(DropControls("a\x01\tb\r\n\x7F\xC2\x85Ѐ\xC2\xA0" "c"), "a\tbЀ\xC2\xA0" "c");
}
