/*
 * Tests TDbfTable on dBASE III and IV tables with memo files. The fixture writes each table with
 * dbfwriter into a temporary folder, and the tests open it and walk the records with First, Next
 * and Eof, reading key and memo fields. Other tests first overwrite chosen bytes of the table or
 * memo file and then check the error text. Open reports failure through a bool and an error
 * string, and MemoText does the same for each record, so one bad memo does not stop the rest.
 */
#include "platform/dbf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "tools/dbf_writer.h"

namespace {

namespace fs = std::filesystem;
using dbfwriter::TMemoLayout;

class Dbf : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    // A table of keys and two memo texts per record.
    static dbfwriter::TTable Texts(TMemoLayout layout, const std::vector<dbfwriter::TRecord>& records) {
        dbfwriter::TTable t;
        // Record length is 1 deletion byte plus 20 + 30 + 10 + 10 = 71 bytes; the memo fields hold
        // block references.
        t.fields = {{"RULE", 'C', 20}, {"DESCRIPT", 'C', 30}, {"TEXT0", 'M', 10}, {"TEXT1", 'M', 10}};
        t.records = records;
        t.memo = layout;
        t.blockSize = 64;  // dBASE IV only
        return t;
    }

    std::string Write(const std::string& name, const dbfwriter::TTable& t) const {
        const std::string p = Path(name);
        // An empty string from the writer means success.
        EXPECT_EQ(dbfwriter::Write(p, t), "");
        return p;
    }

    static void WriteBytes(const std::string& p, const std::string& bytes) {
        // Binary and truncating, so the file holds exactly these bytes and replaces any earlier
        // one.
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }

    // Every visible record as "key|text0|text1", or the memo error.
    static std::vector<std::string> Rows(TDbfTable& t) {
        std::vector<std::string> rows;
        // Field names are passed in mixed case, so lookup must ignore case; a memo error stands in
        // for that row and the walk goes on.
        for (t.First(); !t.Eof(); t.Next()) {
            std::string a, b, e;
            if (!t.MemoText("text0", a, e) || !t.MemoText("TEXT1", b, e)) {
                rows.push_back("error: " + e);
                continue;
            }
            rows.push_back(t.FieldText("rule") + "|" + a + "|" + b);
        }
        return rows;
    }

    TTempFolder folder_{"vireon_dbf"};
};

// Built once: 150 lines, long enough to span many memo blocks.
const std::string LongText = [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "line " + std::to_string(i) + " of a long memo\r\n";
    return s;  // about 3,600 bytes: many memo blocks
}();

}  // namespace

// Both memo layouts give the same records: keys, Cyrillic text in the
// site's code page, a memo over many blocks, an empty memo, a deleted record
// skipped.
TEST_F(Dbf, BothMemoLayoutsReadAlike) {
    for (TMemoLayout layout : {TMemoLayout::Dbase3, TMemoLayout::Dbase4}) {
        SCOPED_TRACE(layout == TMemoLayout::Dbase3 ? "dBASE III" : "dBASE IV");
        const std::string p = Write(layout == TMemoLayout::Dbase3 ? "t3.dbf" : "t4.dbf",
                                    Texts(layout, {{{"Moo in Ari", "", "Aries text", "Луна в Овне"}},
                                                   {{"gone", "", "deleted", "удалено"}, true},
                                                   {{"Long", "", LongText, ""}},
                                                   {{"Ёлка", "Описание", "", "Ёж"}}}));
        const std::string bytes = FileText(p);
        // The first byte differs between the two layouts.
        EXPECT_EQ(std::uint8_t(bytes[0]), layout == TMemoLayout::Dbase3 ? 0x83 : 0x8B);
        EXPECT_NE(bytes.find("\xA8\xEB\xEA\xE0"), std::string::npos);  // "Ёлка" in windows-1251
        TDbfTable t;
        // Preset so the check below shows that a successful Open clears it.
        std::string err = "old";
        ASSERT_TRUE(t.Open(p, err)) << err;
        EXPECT_EQ(err, "");
        // The deleted record still counts here, though Rows skips it and gives three rows.
        EXPECT_EQ(t.RecordCount(), 4u);
        EXPECT_EQ(Rows(t), (std::vector<std::string>{"Moo in Ari|Aries text|Луна в Овне", "Long|" + LongText + "|",
                                                     "Ёлка||Ёж"}));
        t.First();
        t.Next();
        // First lands on record 1 and Next passes over deleted record 2, so numbering starts at 1
        // and RecNo is 3.
        EXPECT_EQ(t.RecNo(), 3u);  // the deleted record 2 is passed over
        EXPECT_EQ(t.FieldText("nosuchfield"), "");
    }
}

// The header's record count is repaired from the file size, in both
// directions; a record cut short is an error.
TEST_F(Dbf, RecordCountComesFromTheFileSize) {
    const std::string p =
        Write("count.dbf", Texts(TMemoLayout::Dbase3, {{{"a", "", "A", ""}}, {{"b", "", "B", ""}}, {{"c", "", "C", ""}}}));
    const std::string good = FileText(p);
    TDbfTable t;
    std::string err;
    for (std::uint8_t stated : {1, 9}) {
        std::string bytes = good;
        // Byte 4 is the low byte of the header's record count, set here to 1 and then 9 while the
        // file holds 3 records.
        bytes[4] = char(stated);
        WriteBytes(p, bytes);
        ASSERT_TRUE(t.Open(p, err)) << err;
        // HeaderRecordCount reports what the header states, and RecordCount what the file size
        // holds.
        EXPECT_EQ(t.HeaderRecordCount(), stated);
        EXPECT_EQ(t.RecordCount(), 3u);
        EXPECT_EQ(Rows(t).size(), 3u);
    }
    // Without the end-of-file mark the records still count.
    WriteBytes(p, good.substr(0, good.size() - 1));
    ASSERT_TRUE(t.Open(p, err)) << err;
    EXPECT_EQ(t.RecordCount(), 3u);
    // Cut inside the last record.
    WriteBytes(p, good.substr(0, good.size() - 20));
    EXPECT_FALSE(t.Open(p, err));
    EXPECT_FALSE(t.Active());
    EXPECT_NE(err.find("the table is cut short: its last record has"), std::string::npos) << err;
}

// Damaged tables and memo files, and folders in their place, give an error
// text, never a read past the data or an exception.
TEST_F(Dbf, DamagedFilesGiveAnError) {
    const std::string p = Write("bad.dbf", Texts(TMemoLayout::Dbase3, {{{"a", "", "A", "Б"}}}));
    const std::string dbf = FileText(p), dbt = FileText(MemoFileName(p));
    TDbfTable t;
    std::string err;
    struct Case {
        const char* what;
        std::string dbf, dbt;  // "-" removes the file, "/" puts a folder in its place
        const char* error;
    };
    std::string wrongLength = dbf;
    // Byte 10 is the low byte of the header's record length, made one larger than the real length.
    wrongLength[10] = char(wrongLength[10] + 1);
    std::string noEnd = dbf;
    // The 32-byte header plus four 32-byte field entries puts the field list's end mark here, and
    // it is overwritten.
    noEnd[32 + 4 * 32] = 'X';
    std::string foxPro = dbf;
    // A different version byte must be refused.
    foxPro[0] = char(0x30);
    const std::vector<Case> cases = {
        {"empty table", "", dbt, "the table is shorter than its header"},
        {"header cut", dbf.substr(0, 40), dbt, "the table's header is cut short"},
        {"field list without end mark", noEnd, dbt, "the table's field list is cut short"},
        {"record length", wrongLength, dbt, "the record length"},
        {"not dBASE III/IV", foxPro, dbt, "not a dBASE III or IV table"},
        {"memo file missing", dbf, "-", "the memo file bad.dbt is not found"},
        {"memo file short", dbf, dbt.substr(0, 100), "the memo file bad.dbt is shorter than its header"},
        {"memo file a folder", dbf, "/", "the memo file bad.dbt is not found"},
        {"table a folder", "/", dbt, "the table cannot be read"},
    };
    // "-" leaves the path absent, "/" makes it a folder, and anything else is written as bytes;
    // remove_all first clears whatever the previous case left.
    auto place = [](const std::string& path, const std::string& bytes) {
        fs::remove_all(path);
        if (bytes == "/") fs::create_directory(path);
        else if (bytes != "-") WriteBytes(path, bytes);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(p, c.dbf);
        place(MemoFileName(p), c.dbt);
        EXPECT_FALSE(t.Open(p, err));
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
    EXPECT_FALSE(t.Open(Path("missing.dbf"), err));
    // A missing table gives the same text as a table that is a folder.
    EXPECT_EQ(err, "the table cannot be read");
}

// A memo that cannot be read is an error of that record; the others read.
TEST_F(Dbf, UnreadableMemoIsAnErrorOfItsRecord) {
    for (TMemoLayout layout : {TMemoLayout::Dbase3, TMemoLayout::Dbase4}) {
        SCOPED_TRACE(layout == TMemoLayout::Dbase3 ? "dBASE III" : "dBASE IV");
        const std::string p = Write("memo.dbf", Texts(layout, {{{"a", "", "first", ""}}, {{"b", "", LongText, ""}}}));
        const std::string dbf = FileText(p), dbt = FileText(MemoFileName(p));
        // Skipping the end mark and TEXT1's 10 bytes, TEXT0 of the last record starts 20 bytes
        // before the file's final byte.
        const std::size_t ref = dbf.size() - 1 - 20;  // TEXT0 of record 2
        TDbfTable t;
        std::string err, text;
        struct Case {
            std::string ref, dbt;
            const char* error;
        };
        const std::vector<Case> cases = {
            {"    999999", dbt, "record 2, field TEXT0: memo block 999999 lies past the end of the memo file"},
            {"  12x     ", dbt, "record 2, field TEXT0: the memo reference is not a block number"},
            // The long memo cut off before its end.
            {dbf.substr(ref, 10), dbt.substr(0, dbt.size() - 1024),
             layout == TMemoLayout::Dbase3 ? "has no end mark before the end of the memo file"
                                           : "runs past the end of the memo file"},
        };
        for (const Case& c : cases) {
            std::string d = dbf;
            d.replace(ref, 10, c.ref);
            WriteBytes(p, d);
            WriteBytes(MemoFileName(p), c.dbt);
            ASSERT_TRUE(t.Open(p, err)) << err;
            t.First();
            // Record 1's memo still reads although record 2's is bad.
            EXPECT_TRUE(t.MemoText("TEXT0", text, err));
            EXPECT_EQ(text, "first");
            t.Next();
            EXPECT_FALSE(t.MemoText("TEXT0", text, err));
            // The text is cleared when the read fails.
            EXPECT_EQ(text, "");
            EXPECT_NE(err.find(c.error), std::string::npos) << err;
        }
        if (layout == TMemoLayout::Dbase4) {
            // A block without the entry mark.
            std::string d = dbt;
            // Start of block 8 with 64-byte blocks, where the test expects record 1's TEXT0 entry
            // to begin.
            d[64 * 8] = 'x';
            WriteBytes(p, dbf);
            WriteBytes(MemoFileName(p), d);
            ASSERT_TRUE(t.Open(p, err)) << err;
            EXPECT_FALSE(t.MemoText("TEXT0", text, err));
            EXPECT_NE(err.find("holds no memo entry"), std::string::npos) << err;
        }
    }
}

TEST(DbfNames, MemoFileKeepsTheLetterCaseOfTheExtension) {
    EXPECT_EQ(MemoFileName("/site/db/nutrition.dbf"), "/site/db/nutrition.dbt");
    EXPECT_EQ(MemoFileName("/site/DB/NUTRIT.DBF"), "/site/DB/NUTRIT.DBT");
    // A dot in a folder name is not an extension, so ".dbt" is appended.
    EXPECT_EQ(MemoFileName("/site/d.b/table"), "/site/d.b/table.dbt");
}
