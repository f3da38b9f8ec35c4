// The demo site behind lighttpd, laid out by scripts/serve on a free port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "run_cgi.h"

namespace {

int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

// Starts scripts/serve; returns its process (lighttpd once it runs) and the
// first line it printed.
pid_t StartServe(int port, const fs::path& root, std::string& firstLine) {
    int out;
    pid_t pid = Spawn({std::string(VIREON_SOURCE_DIR) + "/scripts/serve", std::to_string(port), "--no-build",
                       "--build", VIREON_BINARY_DIR, "--root", root.string()},
                      nullptr, out);
    if (pid < 0) return pid;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') firstLine += c;
    close(out);
    return pid;
}

// status line, headers and body of a request made with curl.
std::string Get(const std::string& url) {
    std::string cmd = "curl -s -i --max-time 5 '" + url + "'";
    std::string text;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    if (p) pclose(p);
    return text;
}

}  // namespace

TEST(Serve, DemoSiteBehindLighttpd) {
    fs::path root = fs::temp_directory_path() / ("vireon_serve_" + std::to_string(getpid()));
    fs::remove_all(root);
    int port = FreePort();
    std::string first;
    pid_t pid = StartServe(port, root, first);
    ASSERT_GT(pid, 0);
    std::string base = "http://127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(first, base + "/");
    std::string page;
    for (int i = 0; i < 50 && page.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        page = Get(base + "/cgi-bin/vireon?rep=sexx");
    }
    EXPECT_EQ(page.substr(0, page.find("\r\n")), "HTTP/1.1 200 OK");
    EXPECT_NE(page.find("\r\nContent-Type: text/html"), std::string::npos) << page;
    EXPECT_NE(page.find("Service \"SEXX\" is unavailable in this module"), std::string::npos) << page;
    EXPECT_EQ(LogRows(root / "site" / "cgi-bin" / "CGILog.sqlite"), 1);

    std::string index = Get(base + "/");
    EXPECT_NE(index.find("NAT_NAME"), std::string::npos);
    EXPECT_NE(index.find("/cgi-bin/vireon?rep=ACAL"), std::string::npos);
    for (const char* data : {"/cgi-bin/CGILog.sqlite", "/cgi-bin/config.ini", "/cgi-bin/black_list.txt",
                             "/cgi-bin/stars.sqlite", "/cgi-bin/SYS/Zarnic.fon", "/cgi-bin/eph/seas_18.se1"}) {
        std::string r = Get(base + data);
        EXPECT_EQ(r.substr(0, r.find("\r\n")), "HTTP/1.1 403 Forbidden") << data;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    fs::remove_all(root);
}
