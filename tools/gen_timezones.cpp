// Writes the time-zone history file "timezone.bsh" with its index
// "timezone.idx" into a folder, from the machine's IANA time-zone data (the
// compiled zone files of tzdata), enciphered with the pass phrase of the
// site's config.ini ([Main] TimeZonePassPhrase).
//
//   gen_timezones <folder> <config.ini> [zone ...]
//
// Without zone names every zone and link of tzdata.zi gets a history; the
// history numbers follow the sorted names (a link's history is its zone's).
// Beside the file it writes two plain lists for operators:
//   timezone.lst        history number and zone name, one per line;
//   timezone-notes.txt  every offset and every moment rounded to the minute,
//                       and every period the record layout holds in
//                       another form (see Encode below).
// Histories run from 1800 to the end of 2054; explicit changes come from
// the zone file, later ones from the rule at its end.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "calc/globals.h"
#include "calc/tzhistory.h"
#include "platform/files.h"
#include "web/config.h"

namespace {

namespace fs = std::filesystem;

constexpr int LastYear = 2054;  // the histories cover 1800..2054

// ---- Civil dates and seconds since 1970 (proleptic Gregorian).

long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long long z, long long& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string UTText(long long t) {
    long long y;
    int m, d;
    CivilFromDays(FloorDiv(t, 86400), y, m, d);
    const long long s = t - FloorDiv(t, 86400) * 86400;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d %02lld:%02lld:%02lld UT", y, m, d, s / 3600, s / 60 % 60, s % 60);
    return buf;
}

std::string OffsetText(int seconds) {
    const int a = std::abs(seconds);
    char buf[32];
    if (a % 60) std::snprintf(buf, sizeof buf, "%c%d:%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60, a % 60);
    else std::snprintf(buf, sizeof buf, "%c%d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return buf;
}

// ---- Compiled zone files (TZif, version 2 or later: the 64-bit data).

struct TLocalType {
    int offset = 0;  // seconds east of UT
    bool isdst = false;
    std::string abbr;
};

struct TChange {
    long long t = 0;  // seconds since 1970, UT
    TLocalType type;
};

struct TZoneData {
    TLocalType initial;
    std::vector<TChange> changes;
    std::string rule;  // the POSIX TZ string for moments after the last change
};

long long BigEndian(const unsigned char* p, int n) {
    unsigned long long v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    if (n == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<long long>(v);
}

bool ReadZoneFile(const fs::path& file, TZoneData& zone, std::string& err) {
    std::ifstream f(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto counts = [&](std::size_t at, long long c[6]) {
        if (b.size() < at + 44 || std::string(b.begin() + at, b.begin() + at + 4) != "TZif") return false;
        for (int i = 0; i < 6; ++i) c[i] = BigEndian(&b[at + 20 + 4 * i], 4);
        return true;
    };
    long long c[6];
    if (!counts(0, c) || b[4] < '2') {
        err = "not a zone file of version 2 or later";
        return false;
    }
    // Skip the 32-bit block: isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt.
    std::size_t at = 44 + c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
    if (!counts(at, c)) {
        err = "no 64-bit data";
        return false;
    }
    const long long isut = c[0], isstd = c[1], leap = c[2], timecnt = c[3], typecnt = c[4], charcnt = c[5];
    at += 44;
    const std::size_t need = at + timecnt * 9 + typecnt * 6 + charcnt + leap * 12 + isstd + isut;
    if (b.size() < need || typecnt < 1) {
        err = "truncated zone file";
        return false;
    }
    const std::size_t times = at, idx = times + timecnt * 8, types = idx + timecnt, chars = types + typecnt * 6;
    std::vector<TLocalType> local(typecnt);
    for (long long i = 0; i < typecnt; ++i) {
        const unsigned char* p = &b[types + 6 * i];
        local[i].offset = static_cast<int>(BigEndian(p, 4));
        local[i].isdst = p[4] != 0;
        if (p[5] < charcnt) local[i].abbr = reinterpret_cast<const char*>(&b[chars + p[5]]);
    }
    zone.initial = local[0];
    for (long long i = 0; i < timecnt; ++i) {
        const unsigned k = b[idx + i];
        if (k >= local.size()) {
            err = "bad type index";
            return false;
        }
        zone.changes.push_back({BigEndian(&b[times + 8 * i], 8), local[k]});
    }
    std::size_t footer = need;
    if (footer < b.size() && b[footer] == '\n') {
        const auto end = std::find(b.begin() + footer + 1, b.end(), '\n');
        zone.rule.assign(b.begin() + footer + 1, end);
    }
    return true;
}

// ---- The POSIX TZ rule at the end of a zone file ("EST5EDT,M3.2.0,M11.1.0").

struct TRuleDate {
    char form = 0;  // 'J' Julian day 1..365 without Feb 29, 'N' day 0..365, 'M' month.week.weekday
    int a = 0, b = 0, c = 0;
    int time = 7200;  // local seconds, may be negative or beyond a day
};

struct TRule {
    TLocalType std, dst;
    bool hasDst = false;
    TRuleDate start, end;
};

class TRuleParser {
public:
    explicit TRuleParser(const std::string& s) : s_(s) {}

    bool Parse(TRule& r) {
        if (!Name(r.std.abbr) || !Offset(r.std.offset)) return false;
        r.std.offset = -r.std.offset;  // POSIX offsets count west
        if (p_ == s_.size()) return true;
        r.hasDst = true;
        r.dst.isdst = true;
        if (!Name(r.dst.abbr)) return false;
        r.dst.offset = r.std.offset + 3600;
        if (p_ < s_.size() && s_[p_] != ',') {
            if (!Offset(r.dst.offset)) return false;
            r.dst.offset = -r.dst.offset;
        }
        r.start.time = r.end.time = 7200;
        if (p_ == s_.size()) {  // no dates: the US rule of the POSIX default
            r.start = {'M', 3, 2, 0, 7200};
            r.end = {'M', 11, 1, 0, 7200};
            return true;
        }
        return Eat(',') && Date(r.start) && Eat(',') && Date(r.end) && p_ == s_.size();
    }

private:
    bool Eat(char ch) {
        if (p_ < s_.size() && s_[p_] == ch) return ++p_, true;
        return false;
    }
    bool Name(std::string& out) {
        if (Eat('<')) {
            const std::size_t close = s_.find('>', p_);
            if (close == std::string::npos) return false;
            out = s_.substr(p_, close - p_);
            p_ = close + 1;
            return true;
        }
        const std::size_t b = p_;
        while (p_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[p_]))) ++p_;
        out = s_.substr(b, p_ - b);
        return out.size() >= 3;
    }
    bool Number(int& v) {
        const std::size_t b = p_;
        v = 0;
        while (p_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[p_]))) v = v * 10 + (s_[p_++] - '0');
        return p_ > b;
    }
    // [+-]hh[:mm[:ss]] in seconds.
    bool Offset(int& seconds) {
        const int sign = Eat('-') ? -1 : (Eat('+'), 1);
        int h, m = 0, s = 0;
        if (!Number(h)) return false;
        if (Eat(':') && (!Number(m) || (Eat(':') && !Number(s)))) return false;
        seconds = sign * (h * 3600 + m * 60 + s);
        return true;
    }
    bool Date(TRuleDate& d) {
        bool ok;
        if (Eat('M')) {
            d.form = 'M';
            ok = Number(d.a) && Eat('.') && Number(d.b) && Eat('.') && Number(d.c);
        } else {
            d.form = Eat('J') ? 'J' : 'N';
            ok = Number(d.a);
        }
        if (ok && Eat('/')) ok = Offset(d.time);
        return ok;
    }

    const std::string& s_;
    std::size_t p_ = 0;
};

bool IsLeap(long long y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Local midnight (as days since 1970) of a rule date in a year, plus its time.
long long RuleLocalSeconds(const TRuleDate& d, long long year) {
    long long day;
    if (d.form == 'J') {
        day = DaysFromCivil(year, 1, 1) + d.a - 1 + (IsLeap(year) && d.a >= 60 ? 1 : 0);
    } else if (d.form == 'N') {
        day = DaysFromCivil(year, 1, 1) + d.a;
    } else {
        const long long first = DaysFromCivil(year, d.a, 1);
        const int firstWeekday = static_cast<int>(((first + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
        day = first + (d.c - firstWeekday + 7) % 7 + 7 * (d.b - 1);
        const int monthDays = d.a == 12 ? 31 : static_cast<int>(DaysFromCivil(year, d.a + 1, 1) - first);
        while (day >= first + monthDays) day -= 7;  // week 5: the last such weekday
    }
    return day * 86400 + d.time;
}

// The changes of the rule in the years after the zone file's last change.
bool ExpandRule(const std::string& text, TZoneData& zone, std::string& err) {
    if (text.empty()) return true;
    TRule r;
    if (!TRuleParser(text).Parse(r)) {
        err = "unreadable rule \"" + text + "\"";
        return false;
    }
    const long long after = zone.changes.empty() ? LLONG_MIN : zone.changes.back().t;
    long long y0;
    int m, d;
    CivilFromDays(after == LLONG_MIN ? 0 : FloorDiv(after, 86400), y0, m, d);
    if (after == LLONG_MIN) y0 = 1970;
    if (!r.hasDst) return true;  // the last type of the file holds on
    std::vector<TChange> found;
    for (long long y = y0; y <= LastYear + 1; ++y) {
        // DST begins at local standard time and ends at local daylight time.
        found.push_back({RuleLocalSeconds(r.start, y) - r.std.offset, r.dst});
        found.push_back({RuleLocalSeconds(r.end, y) - r.dst.offset, r.std});
    }
    std::sort(found.begin(), found.end(), [](const TChange& a, const TChange& b) { return a.t < b.t; });
    for (const TChange& c : found)
        if (c.t > after) zone.changes.push_back(c);
    return true;
}

// ---- Records of one history.

struct THistory {
    std::vector<THistoryRecord> records;  // the last one lies at the end of the covered years
};

bool WarTimeName(const std::string& abbr) {
    return abbr.size() >= 3 && (abbr.ends_with("WT") || abbr.ends_with("PT"));
}

// The zone bytes and kind of time of a period. Local mean time ("LMT")
// becomes kind 4 (the place's own longitude). Daylight saving of one hour
// is kind 1 (2, war time, for the "...WT"/"...PT" names), of two hours
// kind 3, each on its standard zone; other savings (half an hour, negative
// in the Irish data) are stored as standard time of the whole offset. An
// offset the layout cannot hold (between 0 and +1 hour east) is stored as
// the zone an hour west of it with an hour of saving. Every such choice goes
// into the notes.
void Encode(const std::vector<TChange>& periods, std::size_t i, Byte& hb, Byte& mb, Byte& kind,
            std::vector<std::string>& notes) {
    const TLocalType& p = periods[i].type;
    const int minutes = static_cast<int>(std::lround(p.offset / 60.0));
    if (p.abbr == "LMT") {
        hb = 100, mb = 0, kind = 4;
        return;
    }
    if (p.offset % 60 != 0)
        notes.push_back("offset " + OffsetText(p.offset) + " (" + p.abbr + ") rounded to " + OffsetText(minutes * 60));
    auto standardMinutes = [&](std::size_t j) { return static_cast<int>(std::lround(periods[j].type.offset / 60.0)); };
    if (p.isdst) {
        int save = 0;
        for (std::size_t j = i; j-- > 0;)
            if (!periods[j].type.isdst) {
                save = minutes - standardMinutes(j);
                break;
            }
        if (save != 60 && save != 120)
            for (std::size_t j = i + 1; j < periods.size(); ++j)
                if (!periods[j].type.isdst) {
                    save = minutes - standardMinutes(j);
                    break;
                }
        if ((save == 60 || save == 120) && EncodeZoneBytes(minutes - save, hb, mb)) {
            kind = save == 120 ? 3 : (WarTimeName(p.abbr) ? 2 : 1);
            return;
        }
        notes.push_back("daylight saving " + p.abbr + " " + OffsetText(minutes * 60) + " (saving of " +
                        std::to_string(save) + " minutes) stored as standard time");
    }
    kind = 0;
    if (EncodeZoneBytes(minutes, hb, mb)) return;
    // Between 0 and +1 hour: the zone an hour west with an hour of saving
    // keeps the clock exact.
    kind = 1;
    if (EncodeZoneBytes(minutes - 60, hb, mb)) {
        notes.push_back("offset " + OffsetText(minutes * 60) + " (" + p.abbr + ") cannot be held: stored as " +
                        OffsetText((minutes - 60) * 60) + " with one hour of daylight saving");
        return;
    }
    hb = 100, mb = 0, kind = 4;
    notes.push_back("offset " + OffsetText(minutes * 60) + " (" + p.abbr + ") cannot be held: stored as local mean time");
}

THistoryRecord RecordAt(long long minutesSince1970, Byte hb, Byte mb, Byte kind) {
    long long y;
    int m, d;
    const long long day = FloorDiv(minutesSince1970, 1440);
    CivilFromDays(day, y, m, d);
    const long long mins = minutesSince1970 - day * 1440;
    return PeriodRecord(static_cast<int>(y), m, d, static_cast<int>(mins / 60), static_cast<int>(mins % 60), hb, mb,
                        kind);
}

THistory BuildHistory(const TZoneData& zone, std::vector<std::string>& notes) {
    const long long first = DaysFromCivil(HistoryFirstYear, 1, 1) * 1440;  // minutes
    const long long end = DaysFromCivil(LastYear + 1, 1, 1) * 1440;
    // The periods from 1800 on: the one in force at its start, then each change.
    std::vector<TChange> periods{{LLONG_MIN, zone.initial}};
    for (const TChange& c : zone.changes) {
        if (c.t >= end * 60) break;
        if (c.t <= first * 60) periods[0].type = c.type;
        else periods.push_back(c);
    }
    THistory h;
    std::vector<long long> moments;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        Byte hb, mb, kind;
        Encode(periods, i, hb, mb, kind, notes);
        long long at = first;
        if (i > 0) {
            at = FloorDiv(periods[i].t + 30, 60);
            if (periods[i].t % 60 != 0) notes.push_back("change at " + UTText(periods[i].t) + " rounded to the minute");
        }
        const THistoryRecord rec = RecordAt(at, hb, mb, kind);
        if (!h.records.empty() && std::equal(rec.begin() + 5, rec.end(), h.records.back().begin() + 5)) continue;
        if (!moments.empty() && at <= moments.back()) {  // two changes within one minute: the later holds
            h.records.pop_back();
            moments.pop_back();
        }
        h.records.push_back(rec);
        moments.push_back(at);
    }
    const THistoryRecord& last = h.records.back();
    h.records.push_back(RecordAt(end, last[5], last[6], last[7]));
    return h;
}

// ---- The file: histories placed one after another; a history whose later
// records equal records already placed ends in a link to them.

class THistoryWriter {
public:
    // The number of the history's first record.
    std::size_t Place(const THistory& h) {
        const std::vector<THistoryRecord>& r = h.records;
        std::vector<std::uint64_t> hash(r.size() + 1, 0);
        for (std::size_t j = r.size(); j-- > 0;) hash[j] = Mix(hash[j + 1], r[j]);
        std::size_t shared = r.size(), at = 0;
        for (std::size_t j = 0; j + 1 < r.size(); ++j) {
            auto it = known_.find(hash[j]);
            if (it != known_.end() && SameFrom(it->second, r, j)) {
                shared = j, at = it->second;
                break;
            }
        }
        if (shared == 0) return at;
        const std::size_t start = records_.size();
        for (std::size_t j = 0; j < shared; ++j) {
            known_.emplace(hash[j], records_.size());
            records_.push_back(r[j]);
        }
        if (shared < r.size()) records_.push_back(LinkRecord(static_cast<std::uint16_t>(at)));
        return start;
    }
    std::vector<THistoryRecord>& Records() { return records_; }

private:
    static std::uint64_t Mix(std::uint64_t h, const THistoryRecord& r) {
        for (Byte b : r) h = (h ^ b) * 1099511628211ULL;
        return h * 31 + 7;
    }
    // Whether the records from position p (following links) are r[j..].
    bool SameFrom(std::size_t p, const std::vector<THistoryRecord>& r, std::size_t j) const {
        for (; j < r.size(); ++j, ++p) {
            if (p >= records_.size()) return false;
            if (records_[p][2] == 0) p = records_[p][0] | (records_[p][1] << 8);
            if (records_[p] != r[j]) return false;
        }
        return true;
    }

    std::vector<THistoryRecord> records_;
    std::map<std::uint64_t, std::size_t> known_;
};

// Zones and links of tzdata.zi: name -> the zone whose data it uses.
bool ReadZoneNames(const fs::path& zoneDir, std::map<std::string, std::string>& names) {
    std::ifstream in(zoneDir / "tzdata.zi");
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream ss(line);
        std::string kind, a, b;
        ss >> kind >> a >> b;
        if (kind == "Z" && a != "Factory") names.emplace(a, a);
        else if (kind == "L" && b != "Factory") names.emplace(b, a);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: gen_timezones <folder> <config.ini> [zone ...]\n";
        return 2;
    }
    const fs::path folder = argv[1];
    try {
        ReadConfigIni(argv[2], CGIConfig);
    } catch (const std::exception& e) {
        std::cerr << "gen_timezones: " << argv[2] << ": " << e.what() << "\n";
        return 1;
    }
    if (TimeZonePassPhrase.empty()) {
        std::cerr << "gen_timezones: " << argv[2] << " has no [Main] TimeZonePassPhrase\n";
        return 1;
    }
    const char* tzdir = std::getenv("TZDIR");
    const fs::path zoneDir = tzdir && *tzdir ? tzdir : "/usr/share/zoneinfo";
    std::map<std::string, std::string> names;  // sorted: the history numbers
    for (int i = 3; i < argc; ++i) names.emplace(argv[i], argv[i]);
    if (argc == 3 && !ReadZoneNames(zoneDir, names)) {
        std::cerr << "gen_timezones: cannot read " << (zoneDir / "tzdata.zi") << "\n";
        return 1;
    }

    THistoryWriter writer;
    std::map<std::string, std::size_t> firstOfZone;
    std::string notes, list = "# history number\tzone name\n";
    for (const auto& [name, zoneName] : names) {
        if (firstOfZone.count(zoneName)) continue;
        TZoneData zone;
        std::string err;
        if (zoneName.find("..") != std::string::npos || !ReadZoneFile(zoneDir / zoneName, zone, err) ||
            !ExpandRule(zone.rule, zone, err)) {
            std::cerr << "gen_timezones: " << zoneName << ": " << (err.empty() ? "cannot read" : err) << "\n";
            return 1;
        }
        std::vector<std::string> zoneNotes;
        firstOfZone[zoneName] = writer.Place(BuildHistory(zone, zoneNotes));
        for (const std::string& n : zoneNotes) notes += zoneName + "\t" + n + "\n";
    }
    std::vector<THistoryRecord>& records = writer.Records();
    // The file's last record: the first year the histories do not cover.
    records.push_back(PeriodRecord(LastYear + 1, 1, 1, 0, 0, 100, 0, 0));
    std::vector<std::uint16_t> index{0};
    for (const auto& [name, zoneName] : names) {
        index.push_back(static_cast<std::uint16_t>(firstOfZone[zoneName]));
        list += std::to_string(index.size() - 1) + "\t" + name + "\n";
    }
    if (records.size() > 65536) {
        std::cerr << "gen_timezones: " << records.size() << " records do not fit 16-bit record numbers\n";
        return 1;
    }
    const std::string err = WriteHistoryFiles((folder / "timezone.bsh").string(), TimeZonePassPhrase, records, index);
    if (!err.empty() || !WriteFileInPlace((folder / "timezone.lst").string(), list).empty() ||
        !WriteFileInPlace((folder / "timezone-notes.txt").string(), "# zone\tnote\n" + notes).empty()) {
        std::cerr << "gen_timezones: " << (err.empty() ? "cannot write the lists" : err) << "\n";
        return 1;
    }
    std::cout << "gen_timezones: " << names.size() << " histories of " << firstOfZone.size() << " zones, "
              << records.size() << " records, written to " << (folder / "timezone.bsh").string() << "\n";
    return 0;
}
