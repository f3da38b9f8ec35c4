// The demo site behind lighttpd, laid out by scripts/serve on a free port.
#include <fcntl.h>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"

TEST(Serve, DemoSiteBehindLighttpd) {
    // Data files of its own, so that the generators run and report.
    const TServedSite site("vireon_serve", "");
    ASSERT_TRUE(site.Started());
    const std::string& base = site.Base();
    EXPECT_EQ(site.FirstLine(), base + "/");
    const std::string page = site.FirstAnswer("/cgi-bin/vireon?rep=sexx");
    EXPECT_EQ(StatusLine(page), "HTTP/1.1 200 OK");
    EXPECT_NE(page.find("\r\nContent-Type: text/html"), std::string::npos) << page;
    EXPECT_NE(page.find("Service \"SEXX\" is unavailable in this module"), std::string::npos) << page;
    EXPECT_EQ(LogRows(site.Root() / "site" / "cgi-bin" / "CGILog.sqlite"), 1);

    std::string index = Get(base + "/");
    EXPECT_NE(index.find("NAT_NAME"), std::string::npos);
    EXPECT_NE(index.find("/cgi-bin/vireon?rep=ACAL&amp;per=1"), std::string::npos);
    // The notice's "Report a bug" and "Home" links answer.
    for (const auto& [link, page] : {std::pair<std::string, std::string>{"/vkfrm/index.php?showforum=24", "/report-bug.htm"},
                                     {"/index.asp", "/"}}) {
        const std::string r = Get(base + link);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 302 Found") << link;
        EXPECT_NE(r.find("\r\nLocation: " + page + "\r\n"), std::string::npos) << r;
        const std::string target = Get(base + page);
        EXPECT_EQ(StatusLine(target), "HTTP/1.1 200 OK") << page;
    }
    // The generators report into the log, not before the address.
    const std::string logText = FileText(site.Root() / "serve.log");
    EXPECT_NE(logText.find("gen_transits: "), std::string::npos) << logText;
    for (const char* data : {"/cgi-bin/CGILog.sqlite", "/cgi-bin/config.ini", "/cgi-bin/black_list.txt",
                             "/cgi-bin/stars.sqlite", "/cgi-bin/SYS/Zarnic.fon", "/cgi-bin/eph/seas_18.se1"}) {
        std::string r = Get(base + data);
        EXPECT_EQ(StatusLine(r), "HTTP/1.1 403 Forbidden") << data;
    }
}

TEST(Serve, PortInUseIsRefusedWithoutAnAddress) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t len = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    const TTempFolder root("vireon_serve_busy");
    std::string first;
    pid_t pid = StartServe(ntohs(a.sin_port), root.path(), first);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(first, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    // The check itself sent the server there nothing: no connection waits.
    fcntl(listener, F_SETFL, O_NONBLOCK);
    EXPECT_LT(accept(listener, nullptr, nullptr), 0);
    close(listener);
}
