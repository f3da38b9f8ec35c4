/*
 * Tests how LoadDbfTextLists reads a dBASE table into two parallel lists, keys in lists[0] and
 * texts in lists[1], and how it reports failures. Each test makes a temporary site folder with a
 * "db" subfolder and writes tables through dbfwriter, or in one case by running gen_nutrition. It
 * sets the global Language and then checks both the lists and the error text. Error texts name a
 * file from CGIConfig.P.PathTranslated down, or by its bare name when the file lies outside that
 * folder.
 */
#include "web/dbflists.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "calc/captions.h"
#include "calc/globals.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"
#include "tools/dbf_writer.h"

namespace {

namespace fs = std::filesystem;

// A site folder with its "db" folder; error texts name files from the site
// folder down.
class DbfLists : public ::testing::Test {
protected:
    // The db folder must exist before dbfwriter::Write puts a table in it.
    void SetUp() override {
        fs::create_directories(site_ / "db");
        // With the site folder as PathTranslated, a table at site/db/x.dbf is shown in error texts
        // as db/x.dbf.
        CGIConfig.P.PathTranslated = site_.str();
    }
    std::string Db(const std::string& name) const { return (site_ / "db" / name).string(); }

    // Writes a table with the key fields RULE and DESCRIPT and the memo fields TEXT0 and TEXT1,
    // then returns its path. A non-empty Write result fails the calling test, but the path is
    // still returned.
    std::string Table(const std::string& name, const std::vector<dbfwriter::TRecord>& records) const {
        dbfwriter::TTable t;
        t.fields = {{"RULE", 'C', 20}, {"DESCRIPT", 'C', 30}, {"TEXT0", 'M', 10}, {"TEXT1", 'M', 10}};
        t.records = records;
        EXPECT_EQ(dbfwriter::Write(Db(name), t), "");
        return Db(name);
    }

    TFreshGlobals globals_;
    TTempFolder site_{"vireon_dbflists"};
};

}  // namespace

TEST_F(DbfLists, KeysAndTextsInRecordOrder) {
    // A record given with a trailing true is left out of the lists, as "skip" shows. An empty RULE
    // falls back to DESCRIPT, so the second record's key is "Moo in Leo". Blanks around a key are
    // trimmed.
    const std::string fn = Table("n.dbf", {{{"Moo in Ari", "Moon in Aries", "Line one\nline two", "Строка\r\nвторая\r\n"}},
                                           {{"", "Moo in Leo", "Leo", "Лев"}},
                                           {{"skip", "", "deleted", ""}, true},
                                           {{"  Moo in Ari ", "", "Second Aries", ""}},
                                           {{"Moo in Vir", "", "", ""}}});
    for (Byte lang : {0, 1}) {
        Language = lang;
        // The lists start with stale entries and err with "old": a successful load replaces both
        // and does not append.
        TDbfTextLists lists{{{"old key"}, {"old text"}}};
        std::string err = "old";
        LoadDbfTextLists(lists, fn, err);
        EXPECT_EQ(err, "");
        EXPECT_EQ(lists[0], (std::vector<std::string>{"Moo in Ari", "Moo in Leo", "Moo in Ari", "Moo in Vir"}));
        // Language 0 reads TEXT0 and 1 reads TEXT1. A bare "\n" becomes "\r\n", and a missing
        // final "\r\n" is added. A text that already ends with one, like the first TEXT1, is not
        // doubled, and an empty memo stays empty.
        if (lang == 0)
            EXPECT_EQ(lists[1], (std::vector<std::string>{"Line one\r\nline two\r\n", "Leo\r\n", "Second Aries\r\n", ""}));
        else
            EXPECT_EQ(lists[1], (std::vector<std::string>{"Строка\r\nвторая\r\n", "Лев\r\n", "", ""}));
    }
}

TEST_F(DbfLists, TablesThatDoNotOpenLeaveTheListsAlone) {
    TDbfTextLists lists{{{"k"}, {"t"}}};
    std::string err;
    LoadDbfTextLists(lists, Db("none.dbf"), err);
    EXPECT_EQ(err, "<br>DB_COM: : InitDB() error.\r\ndb/none.dbf\r\nnot foundCannot connect to db/none.dbf");
    EXPECT_EQ(lists[0], std::vector<std::string>{"k"});
    EXPECT_EQ(lists[1], std::vector<std::string>{"t"});

    // A few bytes, fewer than any table header needs.
    std::ofstream(Db("short.dbf")) << "\x83 short";
    LoadDbfTextLists(lists, Db("short.dbf"), err);
    EXPECT_EQ(err,
              "dbf: InitDBFOnline() error. Canot open DB at db/short.dbf<br>the table is shorter than its header"
              "Cannot connect to db/short.dbf");
    EXPECT_EQ(lists[0], std::vector<std::string>{"k"});

    // The memo file of the table is missing.
    const std::string fn = Table("nomemo.dbf", {{{"a", "", "A", ""}}});
    // The table file itself is intact; only the memo file it needs is gone, so InitDBFOnline
    // leaves the table inactive.
    fs::remove(Db("nomemo.dbt"));
    TDbfTable table;
    InitDBFOnline(fn, table, err);
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(err, "dbf: InitDBFOnline() error. Canot open DB at db/nomemo.dbf<br>the memo file nomemo.dbt is not found");

    // A file outside the site folder is named without its folders.
    CGIConfig.P.PathTranslated = "/elsewhere";
    LoadDbfTextLists(lists, Db("none.dbf"), err);
    EXPECT_EQ(err, "<br>DB_COM: : InitDB() error.\r\nnone.dbf\r\nnot foundCannot connect to none.dbf");
}

// A record whose memo cannot be read is reported; the table's other records
// are listed.
TEST_F(DbfLists, UnreadableMemoIsReported) {
    const std::string fn = Table("m.dbf", {{{"a", "", "A", ""}}, {{"b", "", "B", ""}}});
    std::string bytes = FileText(fn);
    // Counting back from the last byte, the 20 bytes before it are record 2's TEXT0 and TEXT1 memo
    // fields, as the expected error confirms. TEXT0 gets block number 4711.
    bytes.replace(bytes.size() - 1 - 20, 10, "      4711");
    std::ofstream(fn, std::ios::binary | std::ios::trunc) << bytes;
    TDbfTextLists lists;
    std::string err;
    LoadDbfTextLists(lists, fn, err);
    EXPECT_EQ(err,
              "<br>LoadDbfTextLists: db/m.dbf, record 2, field TEXT0: memo block 4711 lies past the end of the memo "
              "file");
    // The damaged record still gives its key; only its text is left empty.
    EXPECT_EQ(lists[0], (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists[1], (std::vector<std::string>{"A\r\n", ""}));
}

// The demo table of the site holds a text in both languages for every key
// the food mood page looks up.
TEST_F(DbfLists, DemoNutritionTableHasEveryMoonSign) {
    // Runs the gen_nutrition tool from the build folder to write nutrition.dbf into the site's db
    // folder. std::system returns 0 when the command succeeds.
    const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_nutrition " + (site_ / "db").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (Byte lang : {0, 1}) {
        Language = lang;
        TDbfTextLists lists;
        std::string err;
        LoadDbfTextLists(lists, Db("nutrition.dbf"), err);
        ASSERT_EQ(err, "");
        ASSERT_EQ(lists[0].size(), 12u);
        for (int s = 1; s <= 12; ++s) {
            const std::string key = std::string("Moo in ") + SignFileStems[s];
            EXPECT_EQ(lists[0][s - 1], key);
            EXPECT_GT(lists[1][s - 1].size(), 100u) << key;
            // The Russian texts contain "Луна" and the English ones do not, which shows that each
            // language reads its own memo field.
            EXPECT_EQ(lists[1][s - 1].find("Луна") != std::string::npos, lang == 1) << key;
        }
    }
}
