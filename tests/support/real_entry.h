// Running the real entry: the CGI program with an environment table, a demo
// site folder laid out from site/ with its request log, and scripts/serve
// with lighttpd and requests made through it.
#pragma once

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <signal.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/fonts.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

// Starts a program with the arguments and the environment ("NAME=value";
// none given: this process's), standard input from the file `input` and
// standard error to /dev/null; `out` receives the reading end of its
// standard output (-1 when no process was started).
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>* env, int& out,
                   const std::string& input = "/dev/null") {
    out = -1;
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        freopen(input.c_str(), "r", stdin);
        freopen("/dev/null", "w", stderr);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (env) {
            for (const auto& e : *env) envp.push_back(const_cast<char*>(e.c_str()));
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
        } else {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    close(fds[1]);
    out = fds[0];
    return pid;
}

// What a process started by Spawn writes, once it has ended.
inline std::string Collect(pid_t pid, int out) {
    if (pid < 0) return "";
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

// Runs the program with exactly the given environment and the file `input`
// (none: empty) as standard input; returns what it wrote.
inline std::string RunProgram(const std::string& exe, const std::vector<std::string>& env,
                              const std::string& input = "/dev/null") {
    int out;
    const pid_t pid = Spawn({exe}, &env, out, input);
    return Collect(pid, out);
}

// A free port of the loopback address.
inline int FreePort() {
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
// first line it printed. The generated data files are shared by every site
// the tests lay out from this build.
inline const std::string SharedSiteData = std::string(VIREON_BINARY_DIR) + "/site-data";
inline pid_t StartServe(int port, const fs::path& root, std::string& firstLine,
                        const std::string& data = SharedSiteData) {
    int out;
    pid_t pid = Spawn({std::string(VIREON_SOURCE_DIR) + "/scripts/serve", std::to_string(port), "--no-build",
                       "--build", VIREON_BINARY_DIR, "--root", root.string(), "--data", data},
                      nullptr, out);
    if (pid < 0) return pid;
    char c;
    while (read(out, &c, 1) == 1 && c != '\n') firstLine += c;
    close(out);
    return pid;
}

// What a shell command writes on its standard output.
inline std::string CommandOutput(const std::string& cmd) {
    std::string text;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    std::size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
    if (p) pclose(p);
    return text;
}

// The page's document after its scripts ran, as headless Chromium shows it
// (a browser profile of its own in the folder `profile`); `options` are
// further switches of the browser.
inline std::string BrowserDocument(const std::string& url, const fs::path& profile, const std::string& options = "") {
    return CommandOutput(
        "timeout 120 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync --user-data-dir='" +
        profile.string() + "' " + options + " --dump-dom '" + url + "' 2>/dev/null");
}

// status line, headers and body of a request made with curl, with the
// cookies given ("NAME=value; ...", no single quote).
inline std::string Get(const std::string& url, const std::string& cookies = "") {
    std::string cmd = "curl -s -i --max-time 5 '" + url + "'";
    if (!cookies.empty()) cmd += " -b '" + cookies + "'";
    return CommandOutput(cmd);
}

// scripts/serve on a free port with the site laid out in a temporary
// folder; lighttpd is stopped when the object ends.
class TServedSite {
public:
    // A free port can be taken by another site laid out at the same time
    // before lighttpd binds it; then lighttpd ends at once and the site is
    // started again on another port, so that no answer comes from a server
    // of another test.
    // `data`: where the generated data files are kept (none given: the
    // folder shared by the tests).
    explicit TServedSite(const std::string& stem, const std::string& data = SharedSiteData) : folder_(stem) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            port_ = FreePort();
            first_.clear();
            pid_ = StartServe(port_, folder_.path(), first_, data.empty() ? (folder_.path() / "data").string() : data);
            base_ = "http://127.0.0.1:" + std::to_string(port_);
            if (pid_ <= 0 || ListensOnItsPort()) return;
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    ~TServedSite() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    TServedSite(const TServedSite&) = delete;
    TServedSite& operator=(const TServedSite&) = delete;

    bool Started() const { return pid_ > 0; }
    // The first line scripts/serve printed, the site's address without "/"
    // and the folder it was laid out in.
    const std::string& FirstLine() const { return first_; }
    const std::string& Base() const { return base_; }
    const fs::path& Root() const { return folder_.path(); }
    // The answer to the address's path, asked again for a few seconds while
    // the server is starting.
    std::string FirstAnswer(const std::string& path, const std::string& cookies = "") const {
        std::string answer;
        for (int i = 0; i < 100 && answer.empty(); ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            answer = Get(base_ + path, cookies);
        }
        return answer;
    }

private:
    // Whether the server answers on its port while its process still runs
    // (polled for a few seconds).
    bool ListensOnItsPort() const {
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) != 0) return false;
            if (!Get(base_ + "/").empty()) return waitpid(pid_, nullptr, WNOHANG) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    TTempFolder folder_;
    int port_ = 0;
    pid_t pid_ = -1;
    std::string first_, base_;
};

// The body of a CGI answer (after the blank line of the header).
inline std::string Body(const std::string& answer) {
    std::size_t p = answer.find("\r\n\r\n");
    return p == std::string::npos ? "" : answer.substr(p + 4);
}

// The status line of an HTTP answer.
inline std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// Width and height of a GIF from its logical screen descriptor; 0 x 0 for
// anything else.
inline std::pair<int, int> GifSize(const std::string& body) {
    if (body.size() < 10 || body.compare(0, 6, "GIF89a") != 0) return {0, 0};
    const auto byte = [&](std::size_t i) { return int(static_cast<unsigned char>(body[i])); };
    return {byte(6) | byte(7) << 8, byte(8) | byte(9) << 8};
}

inline int LogRows(const fs::path& log) {
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(log.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Log", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// A site folder from the demo site of the source tree, with the script
// folder's font files (as scripts/serve links them) and an empty request
// log; removed at the end.
struct TDemoSite {
    TTempFolder folder;
    const fs::path& root = folder.path();
    explicit TDemoSite(const std::string& name) : folder(name) {
        fs::copy(fs::path(VIREON_SOURCE_DIR) / "site" / "root", root, fs::copy_options::recursive);
        fs::create_directories(root / "cgi-bin" / "SYS");
        fs::create_symlink(DejaVuSansFile, root / "cgi-bin" / "SYS" / "Zarnic.fon");
        fs::create_symlink(DejaVuSansCondensedFile, root / "cgi-bin" / "SYS" / "CyrCond.fon");
        sqlite3* db = nullptr;
        sqlite3_open(Log().c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE Log (Date TEXT, IP TEXT, UserAgent TEXT, SID INTEGER, Report TEXT)", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    fs::path Script() const { return root / "cgi-bin"; }
    fs::path Log() const { return Script() / "CGILog.sqlite"; }
    // The CGI environment of a GET request to this site (host, client,
    // document root), with the "NAME=value" entries given added or put in
    // place of those of the same name.
    std::vector<std::string> Environment(const std::vector<std::string>& entries) const {
        std::vector<std::string> env = {"REQUEST_METHOD=GET", "HTTP_HOST=astro.example", "REMOTE_ADDR=192.0.2.1",
                                        "DOCUMENT_ROOT=" + root.string()};
        for (const std::string& e : entries) {
            const std::string name = e.substr(0, e.find('=') + 1);
            std::erase_if(env, [&](const std::string& x) { return x.starts_with(name); });
            env.push_back(e);
        }
        return env;
    }
    // The page of a GET request with the query and the cookies, in UTF-8,
    // or the status line of an answer that is not 200.
    std::string Page(const std::string& query, const std::string& cookie) const {
        const std::string answer =
            RunProgram(VIREON_EXE, Environment({"QUERY_STRING=" + query, "HTTP_COOKIE=" + cookie}));
        if (answer.rfind("Status: 200 OK\r\n", 0) != 0) return StatusLine(answer);
        return CodePageToUTF8(Body(answer));
    }
};

// The generated part of an answer: everything before the footer, which
// names the program's own file.
inline std::string GeneratedPart(const std::string& answer) { return answer.substr(0, answer.find("Powered by")); }

// The generated part of the answers of a laid-out site's program to the
// queries (a request each, with the cookies, logging nothing), in UTF-8;
// the requests run at the same time.
inline std::vector<std::string> SiteAnswers(const fs::path& root, const std::vector<std::string>& queries,
                                            const std::string& cookies) {
    std::vector<std::pair<pid_t, int>> running;
    for (const std::string& q : queries) {
        const std::vector<std::string> env = {"REQUEST_METHOD=GET", "HTTP_HOST=astro.example", "REMOTE_ADDR=192.0.2.1",
                                              "DOCUMENT_ROOT=" + root.string(), "QUERY_STRING=" + q + "&NoCGILog=1",
                                              "HTTP_COOKIE=" + cookies};
        int out;
        const pid_t pid = Spawn({(root / "cgi-bin" / "vireon").string()}, &env, out);
        running.emplace_back(pid, out);
    }
    std::vector<std::string> answers;
    for (auto [pid, out] : running) answers.push_back(CodePageToUTF8(GeneratedPart(Collect(pid, out))));
    return answers;
}

// One request of a table of hostile cookies, and what its answer must be:
// its first line starts with `status`, it holds `piece`, and it never
// carries a raw script tag or, before the footer, the site's folder.
struct THostileCase {
    std::string cookies;
    const char* status;
    const char* piece;
};
inline void ExpectHostileAnswers(const TDemoSite& site, const std::string& query,
                                 const std::vector<THostileCase>& cases) {
    for (const THostileCase& c : cases) {
        const std::string out = RunProgram(VIREON_EXE, {"REQUEST_METHOD=GET", "QUERY_STRING=" + query,
                                                        "DOCUMENT_ROOT=" + site.root.string(),
                                                        "HTTP_COOKIE=" + c.cookies});
        EXPECT_EQ(out.rfind(c.status, 0), 0u) << c.cookies << "\n" << out.substr(0, 300);
        EXPECT_NE(out.find(c.piece), std::string::npos) << c.cookies;
        EXPECT_EQ(out.find("<script>"), std::string::npos) << c.cookies;
        EXPECT_EQ(GeneratedPart(out).find(site.root.string()), std::string::npos) << c.cookies;
    }
}
