// Runs the real program with a CGI environment and checks the answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST(Entry, RequestFatalConditionsGiveTheFixedErrorPage) {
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
        EXPECT_EQ(out.rfind("Status: 500 ", 0), 0u) << c.what << "\n" << out;
        EXPECT_NE(out.find("Content-Type: text/html"), std::string::npos) << c.what;
        EXPECT_NE(out.find("Internal Server Error"), std::string::npos) << c.what;
        // No exception text and no server path in the page.
        EXPECT_EQ(out.find("CONTENT_LENGTH"), std::string::npos) << c.what;
        EXPECT_EQ(out.find("too large"), std::string::npos) << c.what;
        EXPECT_EQ(out.find('/' + std::string("work")), std::string::npos) << c.what;
    }
}

TEST(Entry, OrdinaryRequestIsAnswered) {
    std::string out = RunCGI("REQUEST_METHOD=GET QUERY_STRING=rep=natr");
    EXPECT_EQ(out.rfind("Status: 200 OK\r\n", 0), 0u) << out;
    EXPECT_NE(out.find("Content-Type: text/html"), std::string::npos);
    EXPECT_NE(out.find("\r\n\r\n"), std::string::npos);
}
