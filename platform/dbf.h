// Reader of dBASE III and dBASE IV tables (.dbf) with their memo files
// (.dbt).
//
// The reader has the fixed behaviour the site's text tables need: it only
// reads (nothing is written, created, locked or indexed, so other processes
// may read the same files at the same time); deleted records are not
// visited; the record count is taken from the file size when the header's
// count disagrees with it; character fields and memo texts are 8-bit text in
// the site's code page and come back as UTF-8.
//
// Memo files of both layouts are read: dBASE III (blocks of 512 bytes, a
// text runs over consecutive blocks up to the end mark 0x1A) and dBASE IV
// (block size from the header; each entry starts with FF FF 08 00 and its
// length). The memo file has the table's name with the extension ".dbt"
// written in the letter case of the table's extension.
//
// Both files are read whole into memory when the table opens; every offset
// is checked against what was read, so damaged files give an error text and
// never a read outside the data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TDbfField {
    std::string Name;  // as stored (usually upper case)
    char Type = 'C';   // 'C' character, 'M' memo, 'N' number, 'D' date, 'L' logical ...
    std::uint8_t Length = 0;
    std::uint8_t Decimals = 0;
    std::size_t Offset = 0;  // within the record, after the deletion flag
};

class TDbfTable {
public:
    // Opens the table read-only; false with the reason in err (the file
    // name is not part of it) when the table or its memo file is missing
    // (a folder of its name counts as missing) or damaged. A table that was
    // open is closed first.
    bool Open(const std::string& fileName, std::string& err);
    void Close();
    bool Active() const { return active_; }

    // Whole records in the file (the header's count repaired from the file
    // size), deleted ones included.
    std::size_t RecordCount() const { return recordCount_; }
    // The count the header states.
    std::uint32_t HeaderRecordCount() const { return headerCount_; }
    const std::vector<TDbfField>& Fields() const { return fields_; }
    // Index of a field by name, letter case ignored; -1 when there is none.
    int FieldIndex(std::string_view name) const;

    // Navigation over the records that are not deleted, in file order.
    void First();
    void Next();
    bool Eof() const { return current_ >= visible_.size(); }
    // Number of the current record in the file, counted from 1.
    std::size_t RecNo() const { return Eof() ? 0 : visible_[current_] + 1; }

    // The current record's field as UTF-8, trailing blanks removed; empty
    // at the end or for an unknown field.
    std::string FieldText(std::string_view name) const;
    // The current record's memo text as UTF-8 (empty when the record has
    // none). False with the reason in err when the memo cannot be read.
    bool MemoText(std::string_view name, std::string& text, std::string& err) const;

private:
    std::string_view RawField(int index) const;

    bool active_ = false;
    std::string data_;  // the .dbf file
    std::string memo_;  // the .dbt file, when the table has memo fields
    bool memoDbase4_ = false;
    std::size_t memoBlockSize_ = 512;
    std::uint32_t headerCount_ = 0;
    std::size_t headerLength_ = 0, recordLength_ = 0, recordCount_ = 0;
    std::vector<TDbfField> fields_;
    std::vector<std::size_t> visible_;  // record numbers (from 0) not deleted
    std::size_t current_ = 0;
};

// The memo file name of a table: its extension replaced by ".dbt", or by
// ".DBT" when the extension is written in capitals.
std::string MemoFileName(const std::string& tableFileName);
