// Writer of small dBASE tables with a memo file, for the site's data
// generators and the reader's test fixtures: dBASE III (memo blocks of 512
// bytes, texts ended by 1A 1A) or dBASE IV (memo block size from the header,
// entries FF FF 08 00 + length). Texts are given as UTF-8 and stored in the
// site's code page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/dbf.h"
#include "platform/files.h"

namespace dbfwriter {

struct TField {
    std::string name;  // at most 10 characters
    char type = 'C';   // 'C' character or 'M' memo
    int length = 10;   // memo fields are 10 long
};

struct TRecord {
    std::vector<std::string> values;  // one per field; a memo field's value is its text
    bool deleted = false;
};

enum class TMemoLayout { Dbase3, Dbase4 };

struct TTable {
    std::vector<TField> fields;
    std::vector<TRecord> records;
    TMemoLayout memo = TMemoLayout::Dbase3;
    std::uint16_t blockSize = 512;  // dBASE IV only; dBASE III blocks are 512
};

inline void PutU16(std::string& s, std::size_t at, std::uint32_t v) {
    s[at] = char(v & 0xFF);
    s[at + 1] = char((v >> 8) & 0xFF);
}
inline void PutU32(std::string& s, std::size_t at, std::uint32_t v) {
    PutU16(s, at, v & 0xFFFF);
    PutU16(s, at + 2, v >> 16);
}

// The bytes of the table (.dbf) and of its memo file (.dbt, empty when the
// table has no memo field).
inline void Encode(const TTable& t, std::string& dbf, std::string& dbt) {
    bool hasMemo = false;
    std::size_t recordLength = 1;
    for (const TField& f : t.fields) {
        hasMemo = hasMemo || f.type == 'M';
        recordLength += std::size_t(f.length);
    }
    const bool iv = t.memo == TMemoLayout::Dbase4;
    const std::size_t block = iv ? t.blockSize : 512;
    dbt.clear();
    if (hasMemo) {
        dbt.assign(512 > block ? 512 : block, '\0');
        dbt[16] = 3;
        if (iv) {
            PutU32(dbt, 4, std::uint32_t(block));
            PutU16(dbt, 20, std::uint32_t(block));
        }
    }
    // Appends one memo text and returns its block number.
    auto addMemo = [&](const std::string& utf8) -> std::uint32_t {
        const std::string bytes = UTF8ToCodePage(utf8);
        const std::uint32_t number = std::uint32_t(dbt.size() / block);
        std::string entry;
        if (iv) {
            entry = std::string("\xFF\xFF\x08\x00", 4) + std::string(4, '\0') + bytes;
            PutU32(entry, 4, std::uint32_t(8 + bytes.size()));
        } else {
            entry = bytes + "\x1A\x1A";
        }
        entry.resize((entry.size() + block - 1) / block * block, '\0');
        dbt += entry;
        return number;
    };

    const std::size_t headerLength = 32 + 32 * t.fields.size() + 1;
    dbf.assign(headerLength, '\0');
    dbf[0] = char(hasMemo ? (iv ? 0x8B : 0x83) : 0x03);
    dbf[1] = char(126);  // last update 2026-01-01
    dbf[2] = 1;
    dbf[3] = 1;
    PutU32(dbf, 4, std::uint32_t(t.records.size()));
    PutU16(dbf, 8, std::uint32_t(headerLength));
    PutU16(dbf, 10, std::uint32_t(recordLength));
    for (std::size_t i = 0; i < t.fields.size(); ++i) {
        const std::size_t at = 32 + 32 * i;
        const TField& f = t.fields[i];
        dbf.replace(at, f.name.size() < 10 ? f.name.size() : 10, f.name.substr(0, 10));
        dbf[at + 11] = f.type;
        dbf[at + 16] = char(f.length);
    }
    dbf[headerLength - 1] = 0x0D;
    for (const TRecord& r : t.records) {
        std::string rec(1, r.deleted ? '*' : ' ');
        for (std::size_t i = 0; i < t.fields.size(); ++i) {
            const TField& f = t.fields[i];
            const std::string v = i < r.values.size() ? r.values[i] : std::string();
            std::string cell;
            if (f.type == 'M') {
                cell = v.empty() ? std::string() : std::to_string(addMemo(v));
                cell.insert(0, std::size_t(f.length) > cell.size() ? std::size_t(f.length) - cell.size() : 0, ' ');
            } else {
                cell = UTF8ToCodePage(v).substr(0, std::size_t(f.length));
                cell.resize(std::size_t(f.length), ' ');
            }
            rec += cell;
        }
        dbf += rec;
    }
    dbf += '\x1A';
    if (hasMemo) PutU32(dbt, 0, std::uint32_t(dbt.size() / block));
}

// Writes the table and its memo file, each to a temporary file renamed into
// place; "" or the reason of the failure.
inline std::string Write(const std::string& dbfPath, const TTable& t) {
    std::string dbf, dbt;
    Encode(t, dbf, dbt);
    auto write = [](const std::string& path, const std::string& bytes) {
        const std::string reason = WriteFileInPlace(path, bytes);
        return reason.empty() ? reason : "cannot write " + path + ": " + reason;
    };
    if (!dbt.empty()) {
        const std::string e = write(MemoFileName(dbfPath), dbt);
        if (!e.empty()) return e;
    }
    return write(dbfPath, dbf);
}

}  // namespace dbfwriter
