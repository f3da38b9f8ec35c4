/*
 * Turns a CGI request, read from environment variables and an input stream, into a TWebRequest,
 * and writes a TWebResponse as a CGI reply. The query string, the cookie header and an urlencoded
 * POST body are each split into pieces by AddPiece, which percent-decodes both sides and takes
 * bytes that are not UTF-8 as the site's code page. The body's length is checked against
 * MaxRequestBody before any byte of the body is read. The reply is converted to the site's code
 * page before its length is taken.
 */
#include "platform/cgi.h"

#include <cstdlib>
#include <istream>
#include <ostream>

#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/text.h"

namespace {


// Returns -1 for a character that is not a hex digit, so callers test both digits of an escape
// before decoding it.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value the browser sent in the page's code page is converted to UTF-8; a
// value that already is valid UTF-8 (plain ASCII, or a UTF-8 address bar)
// stays. Control characters other than the tab are dropped.
std::string DecodedField(std::string_view raw) {
    // Validity is checked after decoding because escapes produce the raw bytes: "%E9" yields the
    // single byte 0xE9, which is not valid UTF-8 and so is converted from the code page.
    std::string bytes = UrlDecode(raw);
    return DropControls(IsValidUTF8(bytes) ? bytes : CodePageToUTF8(bytes));
}

// Adds one "name=value" piece; a piece without "=" is a name with an empty value.
void AddPiece(std::string_view piece, TStrings& out, bool stripQuotes) {
    // Empty pieces, as from "a=1&&b=2" or a trailing "&", add no field.
    if (piece.empty()) return;
    std::size_t eq = piece.find('=');
    std::string_view name = piece.substr(0, eq);
    // Only the first "=" splits, so "a=b=c" gives name "a" and value "b=c".
    std::string_view value = eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1);
    // Quotes are removed only when both ends carry one; a lone `"` stays. Only cookie values ask
    // for this.
    if (stripQuotes && value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    out.Add(DecodedField(name), DecodedField(value));
}

// The refusal of the body's length: not a number, or beyond MaxRequestBody.
[[noreturn]] void RefuseBodyLength() {
    // Field name and expected form are each given as a pair of texts in two languages.
    const std::string most = std::to_string(MaxRequestBody);
    throw ERefusedField({"request body length", "длина тела запроса"},
                        {"a whole number of bytes from 0 to " + most, "целое число байт от 0 до " + most});
}

// CONTENT_LENGTH: empty means no body; anything but decimal digits is refused.
std::size_t ParseContentLength(std::string_view text) {
    // Surrounding blanks are trimmed before the digits are checked.
    text = TrimView(text);
    if (text.empty()) return 0;
    std::size_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') RefuseBodyLength();
        // Once n passes the limit the returned value already exceeds it, and ReadCGIRequest
        // refuses it; the remaining characters are left unchecked.
        if (n > MaxRequestBody) break;  // already too large; stop before overflow
        n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    return n;
}

bool IsUrlEncodedBody(std::string_view contentType) {
    // Only the media type before any ";" parameter counts; a missing or empty type is taken as
    // urlencoded.
    std::string_view t = TrimView(contentType.substr(0, contentType.find(';')));
    return t.empty() || SameText(t, "application/x-www-form-urlencoded");
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

// Duplicate names are kept, in the order they arrive.
void TStrings::Add(std::string name, std::string value) {
    items_.emplace_back(std::move(name), std::move(value));
}

// With duplicate names the earliest field wins.
std::string TStrings::Values(std::string_view name) const {
    for (const auto& [n, v] : items_)
        if (SameText(n, name)) return v;
    return std::string();
}

bool TStrings::Has(std::string_view name) const {
    for (const auto& item : items_)
        if (SameText(item.first, name)) return true;
    return false;
}

std::string UrlDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            // For example "%2F" gives 2*16 + 15 = 47, the character "/".
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += c;  // a malformed escape stays as it is
        }
    }
    return out;
}

void ParseUrlEncoded(std::string_view text, TStrings& out) {
    while (!text.empty()) {
        std::size_t amp = text.find('&');
        // When no "&" is left, substr with npos takes the whole remainder as the last piece.
        AddPiece(text.substr(0, amp), out, false);
        if (amp == std::string_view::npos) break;
        text.remove_prefix(amp + 1);
    }
}

void ParseCookies(std::string_view header, TStrings& out) {
    while (!header.empty()) {
        std::size_t semi = header.find(';');
        // Each piece is trimmed, so in "a=1; b=2" the second name is "b" and not " b".
        AddPiece(TrimView(header.substr(0, semi)), out, true);
        if (semi == std::string_view::npos) break;
        header.remove_prefix(semi + 1);
    }
}

TWebRequest ReadCGIRequest(const TEnvReader& env, std::istream& body) {
    TWebRequest r;
    r.UserAgent = env("HTTP_USER_AGENT");
    r.Host = env("HTTP_HOST");
    r.PathInfo = env("PATH_INFO");
    r.PathTranslated = env("PATH_TRANSLATED");
    r.RemoteAddr = env("REMOTE_ADDR");
    r.Query = env("QUERY_STRING");
    r.Cookie = env("HTTP_COOKIE");
    r.Method = env("REQUEST_METHOD");
    r.ScriptName = env("SCRIPT_NAME");
    r.ScriptFilename = env("SCRIPT_FILENAME");
    r.DocumentRoot = env("DOCUMENT_ROOT");
    r.ContentType = env("CONTENT_TYPE");
    r.ContentLength = ParseContentLength(env("CONTENT_LENGTH"));
    // Catches the oversized value ParseContentLength returns after stopping early; nothing of the
    // body has been read yet.
    if (r.ContentLength > MaxRequestBody) RefuseBodyLength();

    ParseUrlEncoded(r.Query, r.QueryFields);
    ParseCookies(r.Cookie, r.CookieFields);
    // Bodies of other methods or content types are left unread and ContentFields stays empty.
    if (r.ContentLength > 0 && SameText(r.Method, "POST") && IsUrlEncodedBody(r.ContentType)) {
        std::string content(r.ContentLength, '\0');
        body.read(content.data(), static_cast<std::streamsize>(content.size()));
        // A body shorter than CONTENT_LENGTH is parsed as far as it arrived, without trailing zero
        // bytes.
        content.resize(static_cast<std::size_t>(body.gcount()));
        ParseUrlEncoded(content, r.ContentFields);
    }
    return r;
}

void WriteCGIResponse(const TWebResponse& r, std::ostream& out) {
    // Converting first makes Content-Length count the code-page bytes actually written, character
    // references included.
    std::string page = UTF8ToCodePage(r.Content);
    out << "Status: " << r.StatusCode << ' ' << ReasonPhrase(r.StatusCode) << "\r\n"
        << "Content-Type: " << r.ContentType << "; charset=" << SiteCodePage() << "\r\n"
        << "Content-Length: " << page.size() << "\r\n\r\n"
        << page;
    out.flush();
}

TWebResponse InternalErrorResponse() {
    TWebResponse r;
    r.StatusCode = 500;
    r.Content =
        "<html><head><title>Internal Server Error</title></head><body>"
        "<h1>Internal Server Error</h1><p>The request could not be completed.</p>"
        "</body></html>";
    return r;
}

// Fits TEnvReader, so it can be passed straight to ReadCGIRequest.
std::string ProcessEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
