/*
 * Tests reading a CGI request and writing a CGI response. Read turns a map into the environment
 * lookup and feeds the body through a string stream, so each case sets the CGI variables and the
 * body exactly. The field tests check query and cookie parsing case by case. Later tests cover how
 * far the body is read, the refusal of bad lengths with ERefusedField, and the status line,
 * content type and code-page conversion of responses.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "platform/cgi.h"
#include "platform/errors.h"

namespace {

// Variables not in the map come back as empty strings; the map is captured by reference and looked
// up each time a name is asked for.
TWebRequest Read(std::map<std::string, std::string> env, const std::string& body = "") {
    std::istringstream in(body);
    return ReadCGIRequest([&env](const char* n) { return env.count(n) ? env[n] : std::string(); }, in);
}

}  // namespace

TEST(CGIFields, QueryFieldLookup) {
    // present says whether Has must find the name, which separates an empty value from a missing
    // field, since Values gives "" for both.
    struct Case {
        const char* query;
        const char* name;
        const char* value;
        bool present;
    } cases[] = {
        {"rep=natr&Lng=1", "REP", "natr", true},          // names compare without case
        {"a=1%202&b=x", "a", "1 2", true},                 // percent escape
        {"place=New+York+City", "place", "New York City", true},  // "+" is a blank
        {"a=first&a=second", "a", "first", true},          // duplicates: the first wins
        {"a=&b=2", "a", "", true},                         // empty value
        {"flag&b=2", "flag", "", true},                    // no "=": a name with empty value
        {"a=1&&b=2", "b", "2", true},                      // empty piece skipped
        {"a=%zz%4", "a", "%zz%4", true},                   // malformed escapes stay
        {"a=%26%3D", "a", "&=", true},                     // escaped separators
        {"x%41y=1", "xAy", "1", true},                     // escaped name
        {"", "a", "", false},
        {"a=1", "b", "", false},
        {"n=%C8%E2%E0%ED", "n", "Иван", true},             // site code page (windows-1251)
        {"n=%D0%98%D0%B2", "n", "Ив", true},               // UTF-8 stays UTF-8
        {"n=A%00B%0D%0AC%09D%7F%C2%85E", "n", "ABC\tDE", true},  // controls dropped, the tab kept
    };
    for (const Case& c : cases) {
        // Every query case is read as a GET request.
        TWebRequest r = Read({{"QUERY_STRING", c.query}, {"REQUEST_METHOD", "GET"}});
        EXPECT_EQ(r.QueryFields.Values(c.name), c.value) << c.query;
        EXPECT_EQ(r.QueryFields.Has(c.name), c.present) << c.query;
    }
}

TEST(CGIFields, CookieLookup) {
    struct Case {
        const char* header;
        const char* name;
        const char* value;
    } cases[] = {
        {"LNG=1; NAT_NAME=Ann", "lng", "1"},
        {"LNG=1; NAT_NAME=Ann", "NAT_NAME", "Ann"},
        {"  a = 1 ;b=2", "b", "2"},
        {"a=\"quoted\"", "a", "quoted"},
        {"a=%41+b", "a", "A b"},
        {";;garbage;=;a=1", "a", "1"},   // malformed pieces do not hide the rest
        {"noequals; a=1", "noequals", ""},
        {"a=1; a=2", "a", "1"},
        {"a=x%1By%0A", "a", "xy"},       // control characters dropped
        {"", "a", ""},
    };
    for (const Case& c : cases) {
        // The raw header is kept unchanged in Cookie, however its pieces parse.
        TWebRequest r = Read({{"HTTP_COOKIE", c.header}});
        EXPECT_EQ(r.CookieFields.Values(c.name), c.value) << c.header;
        EXPECT_EQ(r.Cookie, c.header);
    }
}

TEST(CGIFields, ContentFieldsAndBody) {
    // A length of 13 takes exactly "hdLng=1&x=a+b"; the rest is never read, so there are only two
    // fields.
    TWebRequest r = Read({{"REQUEST_METHOD", "POST"}, {"CONTENT_LENGTH", "13"},
                          {"CONTENT_TYPE", "application/x-www-form-urlencoded; charset=windows-1251"}},
                         "hdLng=1&x=a+b&ignored-beyond-length");
    EXPECT_EQ(r.ContentFields.Values("hdlng"), "1");
    EXPECT_EQ(r.ContentFields.Values("x"), "a b");
    EXPECT_EQ(r.ContentFields.Count(), 2u);
    EXPECT_EQ(r.ContentLength, 13u);

    // A body shorter than announced gives what came.
    r = Read({{"REQUEST_METHOD", "POST"}, {"CONTENT_LENGTH", "100"}}, "a=1");
    EXPECT_EQ(r.ContentFields.Values("a"), "1");
    // Missing body, GET with a length, or another content type: no content fields.
    EXPECT_EQ(Read({{"REQUEST_METHOD", "POST"}}).ContentFields.Count(), 0u);
    // A length given with GET does not make the body read.
    EXPECT_EQ(Read({{"REQUEST_METHOD", "GET"}, {"CONTENT_LENGTH", "3"}}, "a=1").ContentFields.Count(), 0u);
    EXPECT_EQ(Read({{"REQUEST_METHOD", "POST"}, {"CONTENT_LENGTH", "3"}, {"CONTENT_TYPE", "multipart/form-data"}},
                   "a=1").ContentFields.Count(), 0u);
    // CGI variables.
    r = Read({{"HTTP_USER_AGENT", "UA"}, {"HTTP_HOST", "www.example.org"}, {"REMOTE_ADDR", "10.0.0.1"},
              {"PATH_INFO", "/x"}, {"PATH_TRANSLATED", "/srv/site"}, {"QUERY_STRING", "a=1"}});
    EXPECT_EQ(r.UserAgent, "UA");
    EXPECT_EQ(r.Host, "www.example.org");
    EXPECT_EQ(r.RemoteAddr, "10.0.0.1");
    EXPECT_EQ(r.PathInfo, "/x");
    EXPECT_EQ(r.PathTranslated, "/srv/site");
    EXPECT_EQ(r.Query, "a=1");
}

TEST(CGIFields, OversizedOrMalformedLengthIsRefused) {
    // The limit itself is accepted. One byte over the limit named in the error text, a length that
    // overflows 64 bits, a negative length, an exponent and non-digits are all refused.
    EXPECT_NO_THROW(Read({{"REQUEST_METHOD", "POST"}, {"CONTENT_LENGTH", std::to_string(MaxRequestBody)}}));
    for (const char* len : {"1048577", "184467440737095516160", "-1", "1e3", "abc"}) {
        try {
            Read({{"REQUEST_METHOD", "POST"}, {"CONTENT_LENGTH", len}});
            // Reached only if Read returned instead of throwing.
            ADD_FAILURE() << len << " was taken";
        } catch (const ERefusedField& e) {
            // The refused field is named in both languages, with the allowed range in the message.
            EXPECT_EQ(e.field, (TTwoLanguages{"request body length", "длина тела запроса"})) << len;
            EXPECT_EQ(e.range[0], "a whole number of bytes from 0 to 1048576") << len;
        }
    }
}

TEST(CGIResponse, WritesStatusTypeAndCodePage) {
    TWebResponse r;
    r.Content = "Привет ✓";
    std::ostringstream out;
    WriteCGIResponse(r, out);
    std::string page = "\xCF\xF0\xE8\xE2\xE5\xF2 &#10003;";  // windows-1251, the check mark as a reference
    // Content-Length counts the bytes after conversion to the code page, not the UTF-8 input.
    EXPECT_EQ(out.str(), "Status: 200 OK\r\nContent-Type: text/html; charset=windows-1251\r\nContent-Length: " +
                             std::to_string(page.size()) + "\r\n\r\n" + page);

    TWebResponse e = InternalErrorResponse();
    EXPECT_EQ(e.StatusCode, 500);
    std::ostringstream out2;
    WriteCGIResponse(e, out2);
    // rfind with position 0 can only match at the start, so this checks that the response begins
    // with the 500 status line.
    EXPECT_EQ(out2.str().rfind("Status: 500 Internal Server Error\r\n", 0), 0u);
}
