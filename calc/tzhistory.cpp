#include "calc/tzhistory.h"

#include <nettle/blowfish.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "calc/calendar.h"
#include "calc/globals.h"
#include "platform/errors.h"
#include "platform/digest.h"
#include "platform/files.h"

const Byte DstKindHours[5] = {0, 1, 1, 2, 0};

std::string TimeZonePassPhrase;

namespace {

constexpr Byte KindLocalMeanTime = 4;
constexpr char IndexMagic[4] = {'T', 'Z', 'X', '1'};
constexpr std::size_t IndexHeaderSize = 8;
constexpr std::size_t MaxRecords = 65536;  // record numbers are 16 bits
using TDigest = TSha256;
constexpr std::size_t IndexDigestSize = std::tuple_size_v<TDigest>;  // after the records, whole cipher blocks

// What identifies one version of a file on disk.
struct TFileStamp {
    bool exists = false;
    long long size = 0, mtimeNs = 0, inode = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const std::string& fileName) {
    struct stat st {};
    TFileStamp s;
    if (stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    s.inode = static_cast<long long>(st.st_ino);
    return s;
}

void SetHistoryKey(blowfish_ctx& ctx, const std::string& passPhrase) {
    // The call reports a weak key, which is still a working key.
    blowfish128_set_key(&ctx, Sha256(passPhrase.data(), passPhrase.size()).data());
}

bool IsLink(const THistoryRecord& r) { return r[2] == 0; }
std::uint16_t LinkTarget(const THistoryRecord& r) { return static_cast<std::uint16_t>(r[0] | (r[1] << 8)); }

// A period record whose fields all lie in their ranges. A wrong key
// deciphers into bytes that almost never pass.
bool ValidPeriod(const THistoryRecord& r) {
    const bool minutesOk = r[6] <= 59 || r[6] >= 256 - 59;
    return r[1] >= 1 && r[1] <= 12 && r[2] >= 1 && r[2] <= 31 && r[3] <= 23 && r[4] <= 59 && r[5] >= 85 &&
           r[5] <= 115 && minutesOk && r[7] <= KindLocalMeanTime;
}

// A history file with its index and key. In ECB mode every record deciphers
// on its own, so a walk deciphers only the records it reads.
struct THistoryFile {
    std::string fileName, passPhrase;
    TFileStamp fileStamp, indexStamp;
    std::string bytes;  // the records, enciphered
    blowfish_ctx key;
    std::vector<std::uint16_t> index;  // index[0] not used
    int upperYear = 0;                 // first year the histories do not cover

    std::size_t Count() const { return bytes.size() / HistoryRecordSize; }
    // Record r deciphered; false when it lies outside the file or is neither
    // a period record nor a link to one inside the file.
    bool Read(std::size_t r, THistoryRecord& out) const {
        if (r >= Count()) return false;
        blowfish_decrypt(&key, HistoryRecordSize, out.data(),
                         reinterpret_cast<const Byte*>(bytes.data()) + r * HistoryRecordSize);
        return IsLink(out) ? LinkTarget(out) < Count() : ValidPeriod(out);
    }
    bool ReadPeriod(std::size_t r, THistoryRecord& out) const { return Read(r, out) && !IsLink(out); }
};

// Reading the file and setting up its key cost more than a chart
// calculation, so the last file read is kept for the process's life (until
// either file changes on disk).
std::optional<THistoryFile> Cache;

void ResetHistoryGlobals() {
    TimeZonePassPhrase.clear();
    Cache.reset();
}
[[maybe_unused]] const bool registered = RegisterGlobalReset(ResetHistoryGlobals);

// Takes the digest of the index from the end of the file's bytes,
// deciphered; false when the file is too short to hold one.
bool TakeIndexDigest(THistoryFile& h, TDigest& digest) {
    if (h.bytes.size() < IndexDigestSize) return false;
    const std::size_t at = h.bytes.size() - IndexDigestSize;
    blowfish_decrypt(&h.key, IndexDigestSize, digest.data(), reinterpret_cast<const Byte*>(h.bytes.data()) + at);
    h.bytes.resize(at);
    return true;
}

// The index, when its bytes have the digest kept in the history file and
// it counts the file's records.
bool ReadIndex(const std::string& indexName, const TDigest& digest, THistoryFile& h) {
    std::string bytes;
    if (!ReadWholeFile(indexName, bytes) || Sha256(bytes.data(), bytes.size()) != digest) return false;
    const auto* raw = reinterpret_cast<const Byte*>(bytes.data());
    if (bytes.size() < IndexHeaderSize + 2 || (bytes.size() - IndexHeaderSize) % 2 != 0) return false;
    if (!std::equal(std::begin(IndexMagic), std::end(IndexMagic), raw)) return false;
    const std::uint32_t count = raw[4] | (raw[5] << 8) | (raw[6] << 16) | (static_cast<std::uint32_t>(raw[7]) << 24);
    if (count != h.Count()) return false;  // the index of another version of the file
    h.index.assign(1, 0);
    for (std::size_t i = IndexHeaderSize; i < bytes.size(); i += 2)
        h.index.push_back(static_cast<std::uint16_t>(raw[i] | (raw[i + 1] << 8)));
    return true;
}

std::string DamagedText(const std::string& fileName) {
    return "File " + fileName + " is damaged or was enciphered with another pass phrase";
}

// The history file with its index and key: from the cache while neither
// file changed, else read anew. Returns an error text, empty on success.
std::string LoadHistoryFile(const std::string& fileName, const std::string& passPhrase, const THistoryFile*& out) {
    const std::string indexName = HistoryIndexFileName(fileName);
    const TFileStamp fileStamp = StampOf(fileName), indexStamp = StampOf(indexName);
    if (!indexStamp.exists) return "File " + indexName + " not found";
    if (Cache && Cache->fileName == fileName && Cache->passPhrase == passPhrase && Cache->fileStamp == fileStamp &&
        Cache->indexStamp == indexStamp) {
        out = &*Cache;
        return "";
    }
    Cache.reset();
    THistoryFile h;
    h.fileName = fileName;
    h.passPhrase = passPhrase;
    h.fileStamp = fileStamp;
    h.indexStamp = indexStamp;
    if (!ReadWholeFile(fileName, h.bytes)) return "File " + fileName + " not found";
    SetHistoryKey(h.key, passPhrase);
    TDigest digest;
    THistoryRecord last;
    if (!TakeIndexDigest(h, digest) || h.bytes.empty() || h.bytes.size() % HistoryRecordSize != 0 ||
        h.Count() > MaxRecords || !h.ReadPeriod(h.Count() - 1, last) || !ReadIndex(indexName, digest, h))
        return DamagedText(fileName);
    h.upperYear = HistoryFirstYear + last[0];
    Cache = std::move(h);
    out = &*Cache;
    return "";
}

double RecordMoment(const THistoryRecord& r) {
    return JulDay(r[2], r[1], HistoryFirstYear + r[0], r[3] + r[4] / 60.0);
}

struct TZoneOfPeriod {
    Byte hoursByte = 100, minutesByte = 0, kind = KindLocalMeanTime;
};

// Walks history n to the latest period that began before JD. Before the
// history's first record the place keeps local mean time. False when a
// record read is not what it must be, or the walk leaves the file or goes
// round in a loop.
bool WalkHistory(const THistoryFile& h, std::size_t n, double JD, TZoneOfPeriod& zone) {
    std::size_t r = h.index[n];
    THistoryRecord cur;
    if (!h.ReadPeriod(r, cur)) return false;
    for (std::size_t steps = 0; JD > RecordMoment(cur); ++steps) {
        zone = {cur[5], cur[6], cur[7]};
        if (steps > h.Count() || !h.Read(++r, cur)) return false;
        if (IsLink(cur) && !h.ReadPeriod(r = LinkTarget(cur), cur)) return false;
    }
    return true;
}

}  // namespace

void GetPlaceZoneDst(const std::string& fileName, const std::string& passPhrase, TPlace& place, std::string& err) {
    if (place.dstptr == 0) {
        err = "Incorrect DST pointer 0";
        return;
    }
    if (!StampOf(fileName).exists) {
        err = "File " + fileName + " not found";
        return;
    }
    err.clear();
    const std::size_t n = static_cast<std::size_t>(std::llabs(static_cast<long long>(place.dstptr)));
    int year, month, day, hour, minute, second;
    JDToDateTimeParts(place.JD, false, year, month, day, hour, minute, second);
    TZoneOfPeriod zone;
    if (year > 1900) {
        const THistoryFile* h = nullptr;
        err = LoadHistoryFile(fileName, passPhrase, h);
        if (!err.empty()) return;
        if (year < h->upperYear) {
            if (n >= h->index.size()) throw ERequestFatal("DstZoneIndex: history number out of range");
            if (!WalkHistory(*h, n, place.JD, zone)) {
                err = DamagedText(fileName);
                return;
            }
        }
    }
    place.dstcode = zone.kind;
    if (place.dstcode < KindLocalMeanTime) {
        place.zon = DecodeZoneBytes(zone.hoursByte, zone.minutesByte);
    } else {
        place.dstcode = 0;
        place.zon = place.lon / 15;
    }
    place.dst = DstKindHours[place.dstcode];
}

void TimeZoneOfPlace(TPlace& place) {
    std::string err;
    GetPlaceZoneDst(DataPath + "timezone.bsh", TimeZonePassPhrase, place, err);
    if (place.dstcode == 1) place.dst = 1.0;
}

double PlaceUTOffset(TPlace& place) {
    TimeZoneOfPlace(place);
    return place.UseGMT ? 0.0 : (place.zon + place.dst) / 24.0;
}

std::string HistoryIndexFileName(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExt ? fileName.substr(0, dot) : fileName) + ".idx";
}

bool EncodeZoneBytes(int minutesEast, Byte& hoursByte, Byte& minutesByte) {
    if (minutesEast > 15 * 60 || minutesEast < -15 * 60 || (minutesEast > 0 && minutesEast < 60)) return false;
    // West of UT: hours and minutes both count west. East: the hours below
    // 100 carry the sign, the minutes are added east.
    const int a = std::abs(minutesEast);
    hoursByte = static_cast<Byte>(minutesEast <= 0 ? 100 + a / 60 : 100 - a / 60);
    minutesByte = static_cast<Byte>(a % 60);
    return true;
}

double DecodeZoneBytes(Byte hoursByte, Byte minutesByte) {
    const int m = minutesByte > 100 ? 256 - minutesByte : minutesByte;
    const int h = hoursByte - 100;
    return h >= 0 ? -(h + m / 60.0) : -h + m / 60.0;
}

THistoryRecord PeriodRecord(int year, int month, int day, int hour, int minute, Byte hoursByte,
                            Byte minutesByte, Byte kind) {
    return {CheckedByte(year - HistoryFirstYear, "history year"), static_cast<Byte>(month), static_cast<Byte>(day),
            static_cast<Byte>(hour), static_cast<Byte>(minute), hoursByte, minutesByte, kind};
}

THistoryRecord LinkRecord(std::uint16_t target) {
    return {static_cast<Byte>(target & 0xFF), static_cast<Byte>(target >> 8), 0, 0, 0, 0, 0, 0};
}

void CipherHistoryBytes(std::vector<Byte>& bytes, const std::string& passPhrase, bool encipher) {
    blowfish_ctx ctx;
    SetHistoryKey(ctx, passPhrase);
    const std::size_t whole = bytes.size() - bytes.size() % BLOWFISH_BLOCK_SIZE;
    if (encipher) blowfish_encrypt(&ctx, whole, bytes.data(), bytes.data());
    else blowfish_decrypt(&ctx, whole, bytes.data(), bytes.data());
}

namespace {

// Writes the bytes whole; "" or the file's name and the reason of the failure.
std::string WriteWhole(const std::string& fileName, const std::vector<Byte>& bytes) {
    const std::string reason =
        WriteFileInPlace(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return reason.empty() ? "" : "cannot write " + fileName + ": " + reason;
}

}  // namespace

std::string WriteHistoryFiles(const std::string& fileName, const std::string& passPhrase,
                              const std::vector<THistoryRecord>& records, const std::vector<std::uint16_t>& index) {
    if (records.empty() || records.size() > MaxRecords) return "the history needs 1.." + std::to_string(MaxRecords) + " records";
    std::vector<Byte> idx(std::begin(IndexMagic), std::end(IndexMagic));
    const std::uint32_t count = static_cast<std::uint32_t>(records.size());
    for (int shift = 0; shift < 32; shift += 8) idx.push_back(static_cast<Byte>(count >> shift));
    for (std::size_t n = 1; n < index.size(); ++n) {
        idx.push_back(static_cast<Byte>(index[n] & 0xFF));
        idx.push_back(static_cast<Byte>(index[n] >> 8));
    }
    std::vector<Byte> bytes;
    for (const THistoryRecord& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    const TDigest digest = Sha256(idx.data(), idx.size());
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    CipherHistoryBytes(bytes, passPhrase, true);
    std::string err = WriteWhole(fileName, bytes);
    if (err.empty()) err = WriteWhole(HistoryIndexFileName(fileName), idx);
    return err;
}

void DropHistoryCache() { Cache.reset(); }
