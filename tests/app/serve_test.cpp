// The demo site behind lighttpd, laid out by scripts/serve on a free port.
#include <fcntl.h>

#include <algorithm>
#include <set>
#include <sstream>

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
    // The notice's "Report a bug" and "Home" links answer, and so does the
    // address of the "Preferences" report: the birth-data form.
    for (const auto& [link, page] : {std::pair<std::string, std::string>{"/vkfrm/index.php?showforum=24", "/report-bug.htm"},
                                     {"/index.asp", "/"},
                                     {"/cgi-bin/vireon?Lng=1&rep=pref", "/#data"}}) {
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
    // What the program writes on standard error (a request-log row that the
    // busy log refused) reaches lighttpd's error log: a stand-in program
    // writes one line there.
    const fs::path program = site.Root() / "site" / "cgi-bin" / "vireon";
    fs::remove(program);
    std::ofstream(program) << "#!/bin/sh\necho 'vireon: request log busy' >&2\nprintf 'Content-Type: text/plain\\r\\n\\r\\n'\n";
    fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
    EXPECT_EQ(StatusLine(Get(base + "/cgi-bin/vireon")), "HTTP/1.1 200 OK");
    EXPECT_TRUE(Has(FileText(site.Root() / "lighttpd-error.log"), "vireon: request log busy\n"));
}

namespace {

// What scripts/setup asks apt-get to install when the project's script runs
// it on a machine without any package; the script runs in a temporary
// folder, which its arguments may name as "$PWD". Stand-ins: dpkg-query
// (nothing installed), apt-get (notes its arguments), sudo, and cmake and
// ctest, which fail, so that the script ends after the setup.
std::set<std::string> PackagesInstalledBy(const std::string& script, const std::string& args) {
    const TTempFolder folder("vireon_setup");
    const fs::path bin = folder / "bin", notes = folder / "apt-get.txt";
    fs::create_directory(bin);
    const std::pair<const char*, std::string> standIns[] = {{"dpkg-query", "exit 1"},
                                                            {"apt-get", "echo \"$@\" >>'" + notes.string() + "'"},
                                                            {"sudo", "exec \"$@\""},
                                                            {"cmake", "exit 1"},
                                                            {"ctest", "exit 1"}};
    for (const auto& [name, body] : standIns) {
        std::ofstream(bin / name) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(bin / name, fs::perms::owner_exec, fs::perm_options::add);
    }
    CommandOutput("cd '" + folder.str() + "' && PATH='" + bin.string() + "':\"$PATH\" '" + VIREON_SOURCE_DIR +
                  "/scripts/" + script + "' " + args + " >/dev/null 2>&1");
    std::set<std::string> packages;
    std::istringstream in(FileText(notes));
    for (std::string line, word; std::getline(in, line);) {
        std::istringstream words(line);
        if (words >> word && word == "install")
            while (words >> word)
                if (!word.starts_with("-")) packages.insert(word);
    }
    return packages;
}

}  // namespace

TEST(Scripts, ServeInstallsNoTestToolAndTestInstallsTheRest) {
    const std::set<std::string> serve = PackagesInstalledBy("serve", std::to_string(FreePort()) + " --root \"$PWD/run\"");
    const std::set<std::string> test = PackagesInstalledBy("test", "");
    EXPECT_TRUE(serve.contains("lighttpd"));
    EXPECT_TRUE(std::includes(test.begin(), test.end(), serve.begin(), serve.end()));
    for (const char* tool : {"googletest", "libgtest-dev", "swetest", "curl", "chromium"}) {
        EXPECT_FALSE(serve.contains(tool)) << tool;
        EXPECT_TRUE(test.contains(tool)) << tool;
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
