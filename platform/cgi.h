// CGI request and response: our own reader of the environment, the query
// string, the urlencoded form body and the cookies, and the response writer.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A list of Name=value lines, as the web front reads its fields.
class TStrings {
public:
    void Add(std::string name, std::string value);
    // The value of the first line whose name equals `name` without regard to
    // case; empty when there is none.
    std::string Values(std::string_view name) const;
    bool Has(std::string_view name) const;
    std::size_t Count() const { return items_.size(); }
    const std::pair<std::string, std::string>& operator[](std::size_t i) const { return items_[i]; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

struct TWebRequest {
    TStrings QueryFields;    // from QUERY_STRING
    TStrings ContentFields;  // from an urlencoded POST body
    TStrings CookieFields;   // from the cookie header
    // CGI variables.
    std::string UserAgent;       // HTTP_USER_AGENT
    std::string Host;            // HTTP_HOST
    std::string PathInfo;        // PATH_INFO
    std::string PathTranslated;  // PATH_TRANSLATED
    std::string RemoteAddr;      // REMOTE_ADDR
    std::string Query;           // QUERY_STRING, raw
    std::string Cookie;          // HTTP_COOKIE, raw
    std::string Method;          // REQUEST_METHOD
    std::string ScriptName;      // SCRIPT_NAME
    std::string ScriptFilename;  // SCRIPT_FILENAME
    std::string DocumentRoot;    // DOCUMENT_ROOT
    std::string ContentType;     // CONTENT_TYPE
    std::size_t ContentLength = 0;
};

struct TWebResponse {
    int StatusCode = 200;
    std::string ContentType = "text/html";
    std::string Content;  // UTF-8; converted to the site's code page when written
};

// Largest request body that is read; a larger one is refused.
constexpr std::size_t MaxRequestBody = 1 << 20;

// Reads the request from the environment and, for a POST with an urlencoded
// body, from `body`. Refuses the body's length (ERefusedField), before
// reading any of the body, when CONTENT_LENGTH is not a number or exceeds
// MaxRequestBody. Field names and values are percent-decoded; bytes that are
// not UTF-8 are taken as the site's code page (what a browser sends for a
// form of the site's pages); control characters other than the tab are
// dropped.
using TEnvReader = std::function<std::string(const char*)>;
TWebRequest ReadCGIRequest(const TEnvReader& env, std::istream& body);
// The process environment as a TEnvReader (unset variables read as empty).
std::string ProcessEnv(const char* name);

// Splits "a=1&b=2" into fields, decoding "+" and percent escapes.
void ParseUrlEncoded(std::string_view text, TStrings& out);
// Splits a cookie header "a=1; b=2" into fields (values percent-decoded).
void ParseCookies(std::string_view header, TStrings& out);
std::string UrlDecode(std::string_view s);

// Writes the CGI status line, the content type with the site's code page as
// its charset, and the page converted to that code page.
void WriteCGIResponse(const TWebResponse& r, std::ostream& out);

// The fixed page of a request that ended through ERequestFatal (or any
// failure other than a refused request field).
TWebResponse InternalErrorResponse();
