// Text lists from a dBASE table: the food mood page keeps its texts in
// "db/nutrition.dbf", one record per key with the text in a memo field per
// language.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/dbf.h"

// List 0 holds the keys, list 1 the texts; entry i of one belongs to entry i
// of the other.
using TDbfTextLists = std::array<std::vector<std::string>, 2>;

// Opens the table read-only on the file (the reader's fixed settings: shared,
// never created, no index, deleted records hidden, record count repaired
// from the file size). Err is emptied first and receives why the table is
// not open: the file is missing, or it cannot be opened (with the reason).
void InitDBFOnline(const std::string& FileName, TDbfTable& Table, std::string& Err);

// Reads the whole table into the lists, in record order: the key is field
// "rule" trimmed, or "descript" trimmed when "rule" is blank; the text is
// the memo "text" + Language, its lines each followed by CR LF. Duplicate
// keys stay, in record order. When the table opens, both lists are cleared
// and filled; otherwise they are left as they were. Err receives the
// collected error text, or empty.
void LoadDbfTextLists(TDbfTextLists& Lists, const std::string& FileName, std::string& Err);
