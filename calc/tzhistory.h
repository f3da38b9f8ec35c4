// Time-zone history: the zone and daylight saving that held at a place on a
// date, read from the enciphered history file "timezone.bsh".
//
// The deciphered file is a sequence of 8-byte records. A period record says
// that from its moment (UT, to the minute) on its zone and kind of time hold:
//   0 year - 1800, 1 month, 2 day, 3 hour, 4 minute,
//   5 zone hours + 100 (hours west positive), 6 zone minutes (a value above
//   100 stands for 256 minus it), 7 kind of time 0..4.
// A link record (byte 2 = 0) continues a history at the record numbered by
// bytes 0 (low) and 1 (high), which is a period record. Record r lies at byte
// 8 * r. Every history ends with a record at or after the first moment the
// file no longer covers, and the file's last record is a period record whose
// year is that first uncovered year.
//
// The records are enciphered with Blowfish in ECB mode under a 16-byte key
// digested (SHA-256, first 16 bytes) from a pass phrase, the site setting
// TimeZonePassPhrase. Beside the file lies its index "timezone.idx": the
// four bytes "TZX1", the file's record count (32 bits) and, for history
// numbers 1..N, the number of each history's first record (16 bits each),
// all little-endian. The records are followed by the SHA-256 digest of the
// index file (32 bytes), enciphered with them: an index that was damaged or
// belongs to another file is found when the files are first read, and it
// cannot be replaced together with its digest without the pass phrase.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/types.h"

// Daylight-saving hours of the kinds of time: 0 standard time, 1 daylight
// saving, 2 war time, 3 double summer time, 4 local mean time.
extern const Byte DstKindHours[5];

// The pass phrase of the history file (config.ini, [Main] TimeZonePassPhrase;
// empty until the configuration is read).
extern std::string TimeZonePassPhrase;

// Looks up the place's history (|dstptr|) at place.JD (UT) and sets zon, dst
// and dstcode. Years up to 1900 and from the file's first uncovered year on
// get local mean time from the longitude. err receives the failure text
// ("Incorrect DST pointer 0", "File ... not found", a damaged file or a wrong
// pass phrase), the place then unchanged, or becomes empty. A history number
// above the index's range ends the request.
void GetPlaceZoneDst(const std::string& fileName, const std::string& passPhrase, TPlace& place, std::string& err);
// GetPlaceZoneDst on DataPath + "timezone.bsh" with the site's pass phrase,
// dropping the error text (the place keeps its zone); then dstcode 1 gives
// dst 1.
void TimeZoneOfPlace(TPlace& place);
// Offset of a place from UT in days: 0 when UseGMT, else (zon + dst) / 24,
// after refreshing the place's zone from the time-zone history.
double PlaceUTOffset(TPlace& place);

// ---- The file layout, shared with the generator of the file.

constexpr std::size_t HistoryRecordSize = 8;
using THistoryRecord = std::array<Byte, HistoryRecordSize>;
constexpr int HistoryFirstYear = 1800;

// The index file that belongs to a history file: its name with ".idx" in
// place of its extension.
std::string HistoryIndexFileName(const std::string& fileName);
// The zone bytes 5 and 6 of an offset in minutes east of UT; false when the
// layout cannot hold it (offsets strictly between 0 and +1 hour, or beyond
// 15 hours).
bool EncodeZoneBytes(int minutesEast, Byte& hoursByte, Byte& minutesByte);
// The zone in hours east of UT that bytes 5 and 6 stand for.
double DecodeZoneBytes(Byte hoursByte, Byte minutesByte);
THistoryRecord PeriodRecord(int year, int month, int day, int hour, int minute, Byte hoursByte,
                            Byte minutesByte, Byte kind);
THistoryRecord LinkRecord(std::uint16_t target);
// Enciphers (or deciphers) whole 8-byte blocks in place under the key of
// the pass phrase.
void CipherHistoryBytes(std::vector<Byte>& bytes, const std::string& passPhrase, bool encipher);
// Writes the history file (the records and the digest of the index,
// enciphered) and its index; each is written under a temporary name and
// renamed into place. index[0] is not used. Returns an error text, empty on
// success.
std::string WriteHistoryFiles(const std::string& fileName, const std::string& passPhrase,
                              const std::vector<THistoryRecord>& records, const std::vector<std::uint16_t>& index);
// Forgets the deciphered file kept for the process.
void DropHistoryCache();
