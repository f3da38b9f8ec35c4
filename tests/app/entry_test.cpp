// Runs the real program with a CGI environment and checks the answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/real_entry.h"

namespace {

std::string RunCGI(const std::string& env, const std::string& stdinFile = "/dev/null") {
    std::string cmd = "env -i " + env + " " VIREON_EXE " < " + stdinFile;
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace

TEST(Entry, BodyLengthThatCannotBeTakenIsRefused) {
    struct Case {
        const char* what;
        std::string env;
        std::string input;
    } cases[] = {
        {"length not a number", "REQUEST_METHOD=POST CONTENT_LENGTH=12abc", "/dev/null"},
        {"negative length", "REQUEST_METHOD=POST CONTENT_LENGTH=-5", "/dev/null"},
        // /dev/zero never ends: the body must be refused without being read.
        {"body too large", "REQUEST_METHOD=POST CONTENT_LENGTH=99999999999999999999999", "/dev/zero"},
        {"body over the bound", "REQUEST_METHOD=POST CONTENT_LENGTH=1048577", "/dev/zero"},
    };
    for (const Case& c : cases) {
        std::string out = RunCGI(c.env, c.input);
        EXPECT_EQ(out.rfind("Status: 400 Bad Request\r\n", 0), 0u) << c.what << "\n" << out;
        EXPECT_NE(out.find("Content-Type: text/html"), std::string::npos) << c.what;
        EXPECT_NE(out.find("\"request body length\" was not accepted. Allowed: a whole number of bytes from 0 to "
                           "1048576."),
                  std::string::npos)
            << c.what;
        // No value sent and no server path in the page.
        EXPECT_EQ(out.find("12abc"), std::string::npos) << c.what;
        EXPECT_EQ(out.find("1048577"), std::string::npos) << c.what;
        EXPECT_EQ(out.find('/' + std::string("work")), std::string::npos) << c.what;
    }
}

// A fault of the site, here a configuration list that is no list of numbers,
// keeps the fixed status-500 page, which names nothing.
TEST(Entry, FaultOfTheSiteGivesTheFixedErrorPage) {
    TDemoSite site("vireon_entry_fault");
    std::ofstream(site.Script() / "config.ini", std::ios::binary) << "[Main]\r\nAspOrbs0=1 2 x\r\n";
    const std::string out = RunProgram(VIREON_EXE, site.Environment({"QUERY_STRING=rep=natr"}));
    EXPECT_EQ(out.rfind("Status: 500 Internal Server Error\r\n", 0), 0u) << out;
    EXPECT_NE(out.find("<h1>Internal Server Error</h1><p>The request could not be completed.</p>"), std::string::npos);
    EXPECT_EQ(out.find("AspOrbs"), std::string::npos);
    EXPECT_EQ(out.find(site.root.string()), std::string::npos);
}

TEST(Entry, OrdinaryRequestIsAnswered) {
    std::string out = RunCGI("REQUEST_METHOD=GET QUERY_STRING=rep=natr");
    EXPECT_EQ(out.rfind("Status: 200 OK\r\n", 0), 0u) << out;
    EXPECT_NE(out.find("Content-Type: text/html"), std::string::npos);
    EXPECT_NE(out.find("\r\n\r\n"), std::string::npos);
}
