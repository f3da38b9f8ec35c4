/*
 * Opens a dBASE table read-only and copies all of it into a pair of index-aligned key and text
 * lists. LoadDbfTextLists calls InitDBFOnline first and keeps its trimmed error text as the prefix
 * of every later message. File names in messages go through SiteFileName.
 */
#include "web/dbflists.h"

#include <filesystem>

#include "calc/globals.h"
#include "platform/codepage.h"
#include "platform/numconv.h"
#include "platform/text.h"
#include "web/template.h"

namespace {

const std::string CRLF = "\r\n";

}  // namespace

void InitDBFOnline(const std::string& FileName, TDbfTable& Table, std::string& Err) {
    Err.clear();
    const std::string shown = SiteFileName(FileName);
    std::error_code ec;
    // The error_code overload of is_regular_file does not throw, so a path that cannot be examined
    // is reported as not found as well.
    if (!std::filesystem::is_regular_file(FileName, ec)) {
        Err = "<br>DB_COM" + std::string(": : InitDB() error.") + CRLF + shown + CRLF + "not found";
        return;
    }
    std::string reason;
    if (!Table.Open(FileName, reason))
        Err = "dbf: InitDBFOnline() error. Canot open DB at " + shown + "<br>" + HtmlEscape(reason);
}

void LoadDbfTextLists(TDbfTextLists& Lists, const std::string& FileName, std::string& Err) {
    TDbfTable table;
    std::string initErr;
    InitDBFOnline(FileName, table, initErr);
    std::string e(TrimView(initErr));
    const std::string shown = SiteFileName(FileName);
    if (!table.Active()) {
        Err = e + "Cannot connect to " + shown;
        return;
    }
    const std::string memoField = "text" + IntToStr(Language);
    // With Language 1 the memo must be "text1". The lists are cleared only after this check
    // passes, so a missing field leaves them unchanged.
    if (table.FieldIndex(memoField) < 0 || (table.FieldIndex("rule") < 0 && table.FieldIndex("descript") < 0)) {
        Err = e + "LoadDbfTextLists: " + shown + " has no field " +
              (table.FieldIndex(memoField) < 0 ? memoField : std::string("rule"));
        return;
    }
    Lists[0].clear();
    Lists[1].clear();
    for (table.First(); !table.Eof(); table.Next()) {
        std::string key(TrimView(table.FieldText("rule")));
        if (key.empty()) key = TrimView(table.FieldText("descript"));
        std::string text, reason;
        // A memo that cannot be read still pushes its key and text, so the two lists keep the same
        // length. The reason is added to e, and reading goes on with the next record.
        if (!table.MemoText(memoField, text, reason))
            e += "<br>LoadDbfTextLists: " + shown + ", " + HtmlEscape(reason);
        Lists[0].push_back(std::move(key));
        Lists[1].push_back(NormaliseLineEnds(text));
    }
    Err = e;
}
