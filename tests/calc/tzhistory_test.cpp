// The time-zone history reader: its record layout on small files written
// here, and the generated history of the machine's tzdata against zdump and
// the C library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "calc/tzhistory.h"
#include "platform/errors.h"
#include "tests/support/globals.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text.h"

namespace {

namespace fs = std::filesystem;

const std::string kPhrase = "Test pass phrase #20";

class TzHistoryTest : public ::testing::Test {
protected:
    TFreshGlobals globals;
    TTempFolder dir_{"vireon_tz"};
};

// ---- Histories written record by record.

constexpr Byte LMT = 4;

THistoryRecord At(int year, int month, int day, int hour, int minute, Byte hb, Byte mb, Byte kind) {
    return PeriodRecord(year, month, day, hour, minute, hb, mb, kind);
}

// One history per case: local mean time from 1800, the case's zone from
// 1950-01-01 00:00 UT, the end of the covered years in 2055. History 11
// reaches its 1950 record through a link into history 1; history 12 links
// back into itself; 13..17 are history 4 again.
struct TCraftedFile {
    fs::path dir;
    std::string file;
    std::vector<THistoryRecord> records;
    std::vector<std::uint16_t> index{0};
};

const struct { Byte hb, mb, kind; double zon, dst; Byte dstcode; } kZoneCases[] = {
    {97, 0, 0, 3, 0, 0},     {105, 0, 0, -5, 0, 0},   {95, 30, 0, 5.5, 0, 0},     {103, 30, 0, -3.5, 0, 0},
    {103, 226, 0, -3.5, 0, 0}, {100, 20, 0, -1.0 / 3, 0, 0}, {100, 0, 1, 0, 1, 1}, {100, 0, 2, 0, 1, 2},
    {100, 0, 3, 0, 2, 3},
    {100, 0, LMT, 37.62 / 15, 0, 0},  // a period of local mean time: the place's longitude
};

TCraftedFile CraftedFile(const fs::path& dir) {
    TCraftedFile f;
    f.dir = dir;
    f.file = (f.dir / "timezone.bsh").string();
    for (const auto& c : kZoneCases) {
        f.index.push_back(static_cast<std::uint16_t>(f.records.size()));
        f.records.push_back(At(1800, 1, 1, 0, 0, 100, 0, LMT));
        f.records.push_back(At(1950, 1, 1, 0, 0, c.hb, c.mb, c.kind));
        f.records.push_back(At(2055, 1, 1, 0, 0, c.hb, c.mb, c.kind));
    }
    f.index.push_back(static_cast<std::uint16_t>(f.records.size()));  // 11
    f.records.push_back(At(1800, 1, 1, 0, 0, 100, 0, LMT));
    f.records.push_back(LinkRecord(1));
    const auto loop = static_cast<std::uint16_t>(f.records.size());  // 12
    f.index.push_back(loop);
    f.records.push_back(At(1800, 1, 1, 0, 0, 100, 0, LMT));
    f.records.push_back(At(1950, 1, 1, 0, 0, 97, 0, 0));
    f.records.push_back(LinkRecord(loop + 1));
    for (int n = 13; n <= 17; ++n) f.index.push_back(f.index[4]);
    f.records.push_back(At(2055, 1, 1, 0, 0, 100, 0, 0));  // the file's last record
    EXPECT_EQ(WriteHistoryFiles(f.file, kPhrase, f.records, f.index), "");
    return f;
}

TPlace PlaceAt(int history, double JD, double lon = 37.62) {
    TPlace p;
    p.dstptr = history;
    p.JD = JD;
    p.lon = lon;
    p.zon = 7;
    p.dst = 0.5;
    p.dstcode = 9;
    return p;
}

const double k1960 = JulDay(1, 6, 1960, 12);
const double kMinute = 1.0 / 1440;

TEST_F(TzHistoryTest, ZoneBytesAndKindsOfTime) {
    const TCraftedFile f = CraftedFile(dir_.path());
    for (std::size_t i = 0; i < std::size(kZoneCases); ++i) {
        const auto& c = kZoneCases[i];
        SCOPED_TRACE("history " + std::to_string(i + 1));
        TPlace p = PlaceAt(static_cast<int>(i + 1), k1960);
        std::string err = "x";
        GetPlaceZoneDst(f.file, kPhrase, p, err);
        EXPECT_EQ(err, "");
        EXPECT_NEAR(p.zon, c.zon, 1e-12);
        EXPECT_EQ(p.dst, c.dst);
        EXPECT_EQ(p.dstcode, c.dstcode);
    }
}

TEST_F(TzHistoryTest, WalkThroughAHistory) {
    const TCraftedFile f = CraftedFile(dir_.path());
    const double change = JulDay(1, 1, 1950, 0);
    struct Case { const char* what; int history; double JD; double zon; };
    const Case cases[] = {
        {"a moment equal to a record's takes the period before", 1, change, 37.62 / 15},
        {"a minute later the record's zone", 1, change + kMinute, 3},
        {"history -17 is history 17", -17, k1960, -3.5},
        {"history 17", 17, k1960, -3.5},
        {"a link record continues the history", 11, k1960, 3},
        {"years up to 1900: local mean time", 1, JulDay(31, 12, 1900, 23.99), 37.62 / 15},
        {"the last covered year", 1, JulDay(31, 12, 2054, 23.9), 3},
        {"from the year of the file's last record on: local mean time", 1, JulDay(1, 1, 2055, 0.1), 37.62 / 15},
        {"far in the future", 1, JulDay(1, 6, 2200, 0), 37.62 / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPlace p = PlaceAt(c.history, c.JD);
        std::string err;
        GetPlaceZoneDst(f.file, kPhrase, p, err);
        EXPECT_EQ(err, "");
        EXPECT_NEAR(p.zon, c.zon, 1e-12);
    }
    TPlace p = PlaceAt(18, k1960);
    std::string err;
    EXPECT_THROW(GetPlaceZoneDst(f.file, kPhrase, p, err), ERequestFatal);
}

// Bad input: a clear text, the place as it came, never a loop.
TEST_F(TzHistoryTest, FailuresLeaveThePlaceAsItWas) {
    const TCraftedFile f = CraftedFile(dir_.path());
    const std::string index = (f.dir / "timezone.idx").string();
    auto copyWith = [&](const std::string& name, auto change) {
        const fs::path dir = f.dir / name;
        fs::create_directories(dir);
        fs::copy_file(f.file, dir / "timezone.bsh");
        fs::copy_file(index, dir / "timezone.idx");
        change(dir);
        return (dir / "timezone.bsh").string();
    };
    auto truncate = [](std::size_t by) {
        return [by](const fs::path& dir) { fs::resize_file(dir / "timezone.bsh", fs::file_size(dir / "timezone.bsh") - by); };
    };
    const std::string damaged = " is damaged or was enciphered with another pass phrase";
    const std::string shortByRecord = copyWith("short8", truncate(8));
    const std::string shortByBytes = copyWith("short3", truncate(3));
    const std::string noIndex = copyWith("noidx", [](const fs::path& dir) { fs::remove(dir / "timezone.idx"); });
    const std::string otherIndex = copyWith("otheridx", [&](const fs::path& dir) {
        std::vector<THistoryRecord> fewer(f.records.begin() + 3, f.records.end());
        std::vector<std::uint16_t> idx{0, 0};
        EXPECT_EQ(WriteHistoryFiles((dir / "other.bsh").string(), kPhrase, fewer, idx), "");
        fs::rename(dir / "other.idx", dir / "timezone.idx");
    });
    struct Case { int history; std::string file, phrase, err; };
    const Case cases[] = {
        {0, f.file, kPhrase, "Incorrect DST pointer 0"},
        {1, (f.dir / "none.bsh").string(), kPhrase, "File " + (f.dir / "none.bsh").string() + " not found"},
        {1, noIndex, kPhrase, "File " + fs::path(noIndex).replace_extension(".idx").string() + " not found"},
        {1, f.file, "Another pass phrase!", "File " + f.file + damaged},
        {1, shortByRecord, kPhrase, "File " + shortByRecord + damaged},
        {1, shortByBytes, kPhrase, "File " + shortByBytes + damaged},
        {1, otherIndex, kPhrase, "File " + otherIndex + damaged},
        {12, f.file, kPhrase, "File " + f.file + damaged},  // a history that links back into itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        TPlace p = PlaceAt(c.history, k1960);
        std::string err;
        GetPlaceZoneDst(c.file, c.phrase, p, err);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(p.zon, 7);
        EXPECT_EQ(p.dst, 0.5);
        EXPECT_EQ(p.dstcode, 9);
    }
    // The right pass phrase after a wrong one reads the file again.
    TPlace p = PlaceAt(1, k1960);
    std::string err;
    GetPlaceZoneDst(f.file, kPhrase, p, err);
    EXPECT_EQ(p.zon, 3);
}

// One byte changed in either file is found when the files are read: the
// history file keeps a digest of the index, so an index entry moved by one
// (which would send a history to another's records) is damage too.
TEST_F(TzHistoryTest, ChangedBytesInEitherFileAreDamage) {
    const TCraftedFile f = CraftedFile(dir_.path());
    const std::string names[] = {"timezone.bsh", "timezone.idx"};
    const std::size_t bsh = fs::file_size(f.file), idx = fs::file_size(f.dir / names[1]);
    struct Case { const char* what; int file; std::size_t at; };
    const Case cases[] = {
        {"index: its mark", 1, 0},
        {"index: the record count", 1, 4},
        {"index: the first record of history 1", 1, 8},
        {"index: the last history's first record", 1, idx - 1},
        {"history: the record history 1 walks to", 0, HistoryRecordSize + 3},
        {"history: the file's last record", 0, HistoryRecordSize * (f.records.size() - 1)},
        {"history: the digest of the index", 0, bsh - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = f.dir / std::to_string(&c - cases);
        fs::create_directories(dir);
        for (const std::string& name : names) fs::copy_file(f.dir / name, dir / name);
        std::string bytes = FileText(dir / names[c.file]);
        ++bytes[c.at];
        std::ofstream(dir / names[c.file], std::ios::binary | std::ios::trunc) << bytes;
        const std::string file = (dir / names[0]).string();
        TPlace p = PlaceAt(1, k1960);
        std::string err;
        GetPlaceZoneDst(file, kPhrase, p, err);
        EXPECT_EQ(err, "File " + file + " is damaged or was enciphered with another pass phrase");
        EXPECT_EQ(p.zon, 7);
    }
}

TEST_F(TzHistoryTest, ARewrittenFileIsReadAnew) {
    TCraftedFile f = CraftedFile(dir_.path());
    TPlace p = PlaceAt(1, k1960);
    std::string err;
    GetPlaceZoneDst(f.file, kPhrase, p, err);
    EXPECT_EQ(p.zon, 3);
    f.records[1] = At(1950, 1, 1, 0, 0, 96, 0, 0);
    ASSERT_EQ(WriteHistoryFiles(f.file, kPhrase, f.records, f.index), "");
    GetPlaceZoneDst(f.file, kPhrase, p, err);
    EXPECT_EQ(err, "");
    EXPECT_EQ(p.zon, 4);
}

// The entry the rest of the program uses: the site's file and pass phrase;
// a failure keeps the place's zone, and code 1 means one hour of saving.
TEST_F(TzHistoryTest, TimeZoneOfPlaceAndPlaceUTOffset) {
    const TCraftedFile f = CraftedFile(dir_.path());
    DataPath = f.dir.string() + "/";
    TimeZonePassPhrase = kPhrase;
    TPlace p = PlaceAt(7, k1960);  // zone 0, daylight saving
    EXPECT_DOUBLE_EQ(PlaceUTOffset(p), 1 / 24.0);
    EXPECT_EQ(p.dstcode, 1);
    TimeZonePassPhrase = "not the site's phrase";
    p = PlaceAt(1, k1960);
    p.dstcode = 1;
    TimeZoneOfPlace(p);
    EXPECT_EQ(p.zon, 7);
    EXPECT_EQ(p.dst, 1);
}

// ---- The history generated from the machine's tzdata.

std::string RunGenerator(const fs::path& dir, const std::string& zones) {
    std::ofstream(dir / "config.ini") << "[Main]\nTimeZonePassPhrase=" << kPhrase << "\n";
    const std::string cmd = std::string(VIREON_BINARY_DIR) + "/gen_timezones '" + dir.string() + "' '" +
                            (dir / "config.ini").string() + "' " + zones + " >/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return (dir / "timezone.bsh").string();
}

std::map<std::string, int> HistoryNumbers(const fs::path& dir) {
    std::map<std::string, int> numbers;
    std::ifstream in(dir / "timezone.lst");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        numbers[line.substr(tab + 1)] = std::stoi(line.substr(0, tab));
    }
    return numbers;
}

// One line of zdump -v: the moment (UT) and the local time type from it on.
struct TZdumpLine {
    double JD;
    std::string abbr;
    bool isdst;
    int gmtoff;
};

// zdump -v -c 1901,2055 of the zones: their lines by zone.
std::map<std::string, std::vector<TZdumpLine>> Zdump(const std::string& zones) {
    const std::string cmd = "zdump -v -c 1901,2055 " + zones;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::map<std::string, std::vector<TZdumpLine>> out;
    if (!pipe) return out;
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buf[512];
    while (fgets(buf, sizeof buf, pipe)) {
        // "Europe/Dublin  Sun May 21 02:25:21 1916 UT = Sun May 21 03:00:00 1916 IST isdst=1 gmtoff=2079"
        std::istringstream ss(buf);
        std::vector<std::string> t;
        for (std::string w; ss >> w;) t.push_back(w);
        if (t.size() != 16 || t[6] != "UT") continue;
        int month = 0;
        for (int m = 0; m < 12; ++m)
            if (t[2] == months[m]) month = m + 1;
        int h, mi, s;
        std::sscanf(t[4].c_str(), "%d:%d:%d", &h, &mi, &s);
        out[t[0]].push_back({JulDay(std::stoi(t[3]), month, std::stoi(t[5]), h + mi / 60.0 + s / 3600.0), t[13],
                             t[14] == "isdst=1", std::stoi(t[15].substr(7))});
    }
    pclose(pipe);
    return out;
}

const std::string kZones =
    "Europe/Kyiv Asia/Kolkata America/New_York Europe/Dublin Europe/London Australia/Lord_Howe Asia/Kathmandu "
    "Europe/Moscow America/St_Johns Antarctica/Troll Pacific/Chatham America/Sao_Paulo Europe/Amsterdam";

class TzHistoryGenerated : public TzHistoryTest {
protected:
    void SetUp() override {
        file_ = RunGenerator(dir_.path(), kZones);
        numbers_ = HistoryNumbers(dir_.path());
    }
    // Zone hours + saving at a UT moment of the history of a zone.
    TPlace Lookup(const std::string& zone, double JD, double lon = 0) {
        TPlace p = PlaceAt(numbers_.at(zone), JD, lon);
        std::string err;
        GetPlaceZoneDst(file_, kPhrase, p, err);
        EXPECT_EQ(err, "") << zone;
        return p;
    }
    std::string file_;
    std::map<std::string, int> numbers_;
};

// At the middle of every period and a minute either side of every change
// from 1901 on, the history gives zdump's offset from UT (to the minute it
// keeps: changes and offsets with seconds are rounded; local mean time comes
// from the longitude, here the zone's own).
TEST_F(TzHistoryGenerated, AgreesWithZdumpAroundEveryChange) {
    const auto zdump = Zdump(kZones);
    ASSERT_EQ(zdump.size(), numbers_.size());
    const double from = JulDay(1, 1, 1901, 0), to = JulDay(1, 1, 2055, 0);
    int checked = 0;
    for (const auto& [zone, lines] : zdump) {
        SCOPED_TRACE(zone);
        ASSERT_GE(lines.size(), 2u);
        double lon = 0;
        for (const TZdumpLine& l : lines)
            if (l.abbr == "LMT") lon = l.gmtoff / 240.0;
        // Lines come in pairs: a second before a change, and at it.
        std::vector<std::pair<double, int>> changes;  // moment, offset from it on
        for (std::size_t i = 1; i < lines.size(); i += 2) changes.emplace_back(lines[i].JD, lines[i].gmtoff);
        int before = lines[0].gmtoff;
        double start = from;
        for (std::size_t i = 0; i <= changes.size(); ++i) {
            const double end = i < changes.size() ? changes[i].first : to;
            std::vector<double> moments{(start + end) / 2};
            if (i > 0) moments.push_back(start + kMinute);
            if (i < changes.size()) moments.push_back(end - kMinute);
            for (double JD : moments) {
                const TPlace p = Lookup(zone, JD, lon);
                EXPECT_NEAR((p.zon + p.dst) * 3600, before, 30.001) << FormatJD("yyyy-oo-dd hh:mm:ss", 0, false, JD);
                ++checked;
            }
            if (i < changes.size()) before = changes[i].second, start = end;
        }
    }
    EXPECT_GT(checked, 3000);
}

TEST_F(TzHistoryGenerated, KindsOfTimeOfHistoricPeriods) {
    struct Case { const char* zone; int year, month, day; double zon, dst; Byte dstcode; };
    const Case cases[] = {
        {"America/New_York", 1918, 7, 1, -5, 1, 1},
        {"America/New_York", 1943, 7, 1, -5, 1, 2},  // Eastern War Time
        {"Europe/London", 1941, 7, 1, 0, 2, 3},       // double summer time
        {"Europe/London", 1941, 1, 15, 0, 1, 1},
        {"Asia/Kolkata", 1943, 1, 15, 5.5, 1, 1},
        {"Europe/Kyiv", 1990, 8, 1, 2, 1, 1},
        {"Europe/Kyiv", 1991, 1, 15, 2, 1, 1},
        {"Australia/Lord_Howe", 2020, 1, 15, 11, 0, 0},  // half an hour of saving: the whole offset
        {"Australia/Lord_Howe", 2020, 7, 15, 10.5, 0, 0},
        {"Europe/Dublin", 2020, 1, 15, 0, 0, 0},  // the data's negative saving: standard time
        {"Europe/Dublin", 2020, 7, 15, 1, 0, 0},
        {"Europe/Amsterdam", 1920, 1, 15, -40 / 60.0, 1, 1},  // +0:20 as -0:40 with an hour of saving
        {"Asia/Kathmandu", 1990, 1, 15, 5.75, 0, 0},
        {"Antarctica/Troll", 2020, 7, 15, 0, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year) + "-" + std::to_string(c.month));
        const TPlace p = Lookup(c.zone, JulDay(c.day, c.month, c.year, 12));
        EXPECT_NEAR(p.zon, c.zon, 1e-9);
        EXPECT_EQ(p.dst, c.dst);
        EXPECT_EQ(p.dstcode, c.dstcode);
    }
    // Kathmandu kept local mean time until 1920: from the place's longitude.
    const TPlace lmt = Lookup("Asia/Kathmandu", JulDay(1, 1, 1910, 0), 85.3);
    EXPECT_NEAR(lmt.zon, 85.3 / 15, 1e-12);
    EXPECT_EQ(lmt.dstcode, 0);
    // Every rounding is listed.
    const std::string notes = FileText(dir_ / "timezone-notes.txt");
    EXPECT_NE(notes.find("Europe/Dublin\tchange at 1916-05-21 02:25:21 UT rounded to the minute\n"), std::string::npos);
    EXPECT_NE(notes.find("Europe/Dublin\toffset -0:25:21 (DMT) rounded to -0:25\n"), std::string::npos);
}

// Every name of the full tzdata reaches its own history through the index
// and the list: the C library's offsets of the same data.
TEST_F(TzHistoryTest, EveryNameOfTheFullDataMatchesTheCLibrary) {
    const fs::path& dir = dir_.path();
    const std::string file = RunGenerator(dir, "");
    const std::map<std::string, int> numbers = HistoryNumbers(dir);
    ASSERT_GT(numbers.size(), 500u);
    const char* oldTz = std::getenv("TZ");
    const std::string savedTz = oldTz ? oldTz : "";
    int n = 0;
    for (const auto& [name, number] : numbers) {
        EXPECT_EQ(number, ++n);
        setenv("TZ", (":" + name).c_str(), 1);
        tzset();
        for (const long long t : {160000000LL, 805000000LL, 1900000000LL, 2541000000LL}) {  // 1975, 1995, 2030, 2050
            struct tm tm {};
            const time_t tt = static_cast<time_t>(t);
            localtime_r(&tt, &tm);
            TPlace p = PlaceAt(number, 2440587.5 + t / 86400.0);
            std::string err;
            GetPlaceZoneDst(file, kPhrase, p, err);
            ASSERT_EQ(err, "") << name;
            EXPECT_NEAR((p.zon + p.dst) * 3600, tm.tm_gmtoff, 30.001) << name << " " << t;
        }
    }
    if (oldTz) setenv("TZ", savedTz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

}  // namespace
