/*
 * Reads a dBASE III or IV table wholly into memory, checks its header and field descriptors, and
 * lists the records not marked deleted in visible_, over which First and Next move a cursor. Field
 * values are sliced from the stored bytes and converted from the site's code page to UTF-8. When
 * any field is a memo, the matching memo file is read too, and MemoText follows a field's block
 * number into it: a dBASE IV entry carries its own length, a dBASE III memo ends at a 0x1A byte. A
 * failed Open leaves the table closed, so reads then return empty values.
 */
#include "platform/dbf.h"

#include <filesystem>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr std::size_t HeaderSize = 32;      // fixed part of the table header
constexpr std::size_t DescriptorSize = 32;  // one field descriptor
constexpr char FieldListEnd = 0x0D;
constexpr char EndOfFile = 0x1A;
constexpr char DeletedFlag = '*';
constexpr std::size_t MemoHeaderSize = 512;
constexpr std::size_t Dbase4EntryHeader = 8;  // FF FF 08 00 and the entry length

// Little-endian, as the header stores its numbers.
std::uint32_t U16(std::string_view s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8;
}
std::uint32_t U32(std::string_view s, std::size_t at) { return U16(s, at) | U16(s, at + 2) << 16; }

// A memo file must be a regular file, as the table must: a folder of that
// name is no memo file.
bool FileExists(const std::string& fileName) {
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec);
}

std::string Num(std::size_t n) { return std::to_string(n); }

}  // namespace

// "data/Stars.DBF" gives "data/Stars.DBT", "a.dbf" gives "a.dbt" and "table" gives "table.dbt"; a
// dot counts only after the last slash, and a capital first letter of the extension picks the
// capital suffix.
std::string MemoFileName(const std::string& tableFileName) {
    const std::size_t slash = tableFileName.rfind('/');
    const std::size_t dot = tableFileName.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExt ? tableFileName.substr(0, dot) : tableFileName;
    const bool capitals = hasExt && dot + 1 < tableFileName.size() && tableFileName[dot + 1] >= 'A' &&
                          tableFileName[dot + 1] <= 'Z';
    return base + (capitals ? ".DBT" : ".dbt");
}

// Returns every field to its empty state, so a repeated or failed Open starts from nothing and the
// memo block size is 512 again.
void TDbfTable::Close() {
    active_ = false;
    data_.clear();
    memo_.clear();
    fields_.clear();
    visible_.clear();
    headerCount_ = 0;
    headerLength_ = recordLength_ = recordCount_ = current_ = 0;
    memoDbase4_ = false;
    memoBlockSize_ = 512;
}

bool TDbfTable::Open(const std::string& fileName, std::string& err) {
    Close();
    err.clear();
    // Closing again discards the fields and bytes gathered before the failure.
    auto fail = [&](const std::string& reason) {
        Close();
        err = reason;
        return false;
    };
    if (!ReadWholeFile(fileName, data_)) return fail("the table cannot be read");
    const std::string_view d = data_;
    if (d.size() < HeaderSize) return fail("the table is shorter than its header");
    const std::uint8_t version = std::uint8_t(d[0]);
    // The low three bits of the version byte must be 3; bit 0x08 later chooses the dBASE IV memo
    // layout.
    if ((version & 0x07) != 3) return fail("the table is not a dBASE III or IV table");
    // Kept as read; the record count used comes from the file size.
    headerCount_ = U32(d, 4);
    headerLength_ = U16(d, 8);
    recordLength_ = U16(d, 10);
    // The header needs room for at least the end mark after its fixed part.
    if (headerLength_ < HeaderSize + 1 || headerLength_ > d.size()) return fail("the table's header is cut short");

    // Field descriptors up to the end mark, all within the header.
    std::size_t at = HeaderSize, offset = 1;
    bool hasMemo = false;
    // Offsets start at 1 because each record's first byte is its deletion flag.
    for (; at < headerLength_ && d[at] != FieldListEnd; at += DescriptorSize) {
        if (at + DescriptorSize > headerLength_) return fail("the table's field list is cut short");
        TDbfField f;
        const std::string_view raw = d.substr(at, 11);
        // The name is the part of the 11 bytes before the first NUL.
        f.Name = std::string(raw.substr(0, raw.find('\0')));
        f.Type = d[at + 11];
        f.Length = std::uint8_t(d[at + 16]);
        f.Decimals = std::uint8_t(d[at + 17]);
        f.Offset = offset;
        offset += f.Length;
        hasMemo = hasMemo || f.Type == 'M';
        fields_.push_back(std::move(f));
    }
    // The loop ran up to the header's end without meeting 0x0D.
    if (at >= headerLength_) return fail("the table's field list has no end mark");
    // Fields of 10 and 5 bytes end at offset 16, so the record length must be 16; this also keeps
    // recordLength_ at least 1 for the divisions below.
    if (offset != recordLength_)
        return fail("the record length " + Num(recordLength_) + " disagrees with the fields (" + Num(offset) +
                    " bytes)");

    // Whole records in the file; a count in the header that disagrees is
    // repaired from the size. A record cut short means a damaged file.
    std::size_t bytes = d.size() - headerLength_;
    // A trailing 0x1A is allowed only as the single extra byte: with 16-byte records, 33 bytes
    // ending in 0x1A give 32 bytes and 2 records.
    if (bytes % recordLength_ == 1 && d.back() == EndOfFile) --bytes;
    if (bytes % recordLength_ != 0)
        return fail("the table is cut short: its last record has " + Num(bytes % recordLength_) + " of " +
                    Num(recordLength_) + " bytes");
    recordCount_ = bytes / recordLength_;
    // visible_ maps a cursor position to a record number, skipping records whose flag is "*".
    for (std::size_t r = 0; r < recordCount_; ++r)
        if (d[headerLength_ + r * recordLength_] != DeletedFlag) visible_.push_back(r);

    if (hasMemo) {
        const std::string memoName = MemoFileName(fileName);
        const std::size_t slash = memoName.rfind('/');
        // Messages name the memo file without its folder.
        const std::string shown = slash == std::string::npos ? memoName : memoName.substr(slash + 1);
        if (!FileExists(memoName)) return fail("the memo file " + shown + " is not found");
        if (!ReadWholeFile(memoName, memo_)) return fail("the memo file " + shown + " cannot be read");
        if (memo_.size() < MemoHeaderSize) return fail("the memo file " + shown + " is shorter than its header");
        memoDbase4_ = (version & 0x08) != 0;
        if (memoDbase4_) {
            // The block size is read at offset 20, else at offset 4, else taken as 512.
            std::size_t size = U16(memo_, 20);
            if (size == 0) size = U32(memo_, 4);
            memoBlockSize_ = size == 0 ? 512 : size;
            // A block smaller than an entry header could not hold an entry.
            if (memoBlockSize_ < Dbase4EntryHeader)
                return fail("the memo file " + shown + " states a block size of " + Num(memoBlockSize_) + " bytes");
        }
    }
    active_ = true;
    current_ = 0;
    return true;
}

// Names compare without regard to case; -1, for an unknown name, makes RawField return an empty
// view.
int TDbfTable::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (SameText(fields_[i].Name, name)) return int(i);
    return -1;
}

void TDbfTable::First() { current_ = 0; }

void TDbfTable::Next() {
    // Next stops at the end rather than moving past it.
    if (!Eof()) ++current_;
}

std::string_view TDbfTable::RawField(int index) const {
    // Empty when the table is closed, the cursor is at the end, or the field is unknown.
    if (!active_ || Eof() || index < 0) return {};
    const TDbfField& f = fields_[std::size_t(index)];
    // The record's place comes from the visible record number; the field's offset already counts
    // the deletion flag.
    const std::size_t record = headerLength_ + visible_[current_] * recordLength_;
    return std::string_view(data_).substr(record + f.Offset, f.Length);
}

std::string TDbfTable::FieldText(std::string_view name) const {
    std::string_view raw = RawField(FieldIndex(name));
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
    return CodePageToUTF8(raw);
}

bool TDbfTable::MemoText(std::string_view name, std::string& text, std::string& err) const {
    text.clear();
    err.clear();
    const int index = FieldIndex(name);
    // A closed table, the end, or an unknown field gives empty text and success, not an error.
    if (!active_ || Eof() || index < 0) return true;
    const std::string where = "record " + Num(RecNo()) + ", field " + fields_[std::size_t(index)].Name;
    // The block number: decimal digits, blank-padded; blank or 0 means none.
    std::string_view raw = RawField(index);
    while (!raw.empty() && (raw.front() == ' ' || raw.front() == '\0')) raw.remove_prefix(1);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
    std::size_t block = 0;
    for (char c : raw) {
        // The bound stops the accumulation before it can overflow.
        if (c < '0' || c > '9' || block > (std::size_t(1) << 40)) {
            err = where + ": the memo reference is not a block number";
            return false;
        }
        block = block * 10 + std::size_t(c - '0');
    }
    // A blank or zero reference means the record has no memo.
    if (block == 0) return true;
    const std::string_view m = memo_;
    const std::size_t blockSize = memoDbase4_ ? memoBlockSize_ : 512;
    // The first test rules out an overflowing product; the second needs the block to start inside
    // the file: with 512-byte blocks and a 2048-byte file, block 3 is accepted and block 4
    // refused.
    if (block > m.size() / blockSize || block * blockSize >= m.size()) {
        err = where + ": memo block " + Num(block) + " lies past the end of the memo file";
        return false;
    }
    const std::size_t start = block * blockSize;
    std::string_view bytes;
    if (memoDbase4_) {
        // An entry begins with the bytes FF FF 08 00, read little-endian as 0x0008FFFF.
        if (start + Dbase4EntryHeader > m.size() || U32(m, start) != 0x0008FFFFu) {
            err = where + ": memo block " + Num(block) + " holds no memo entry";
            return false;
        }
        // The stated length includes the 8-byte entry header, so the text has length - 8 bytes.
        const std::size_t length = U32(m, start + 4);
        // The start lies inside the file, so the subtraction cannot wrap.
        if (length < Dbase4EntryHeader || length > m.size() - start) {
            err = where + ": the memo in block " + Num(block) + " runs past the end of the memo file";
            return false;
        }
        bytes = m.substr(start + Dbase4EntryHeader, length - Dbase4EntryHeader);
    } else {
        // A dBASE III memo runs from its block's start to the first 0x1A, across as many blocks as
        // it needs.
        const std::size_t end = m.find(EndOfFile, start);
        if (end == std::string_view::npos) {
            err = where + ": the memo in block " + Num(block) + " has no end mark before the end of the memo file";
            return false;
        }
        bytes = m.substr(start, end - start);
    }
    // Converted from the site's code page like FieldText.
    text = CodePageToUTF8(bytes);
    return true;
}
