// The demo site as a visitor meets it, in headless Chromium: the birth data
// saved with the index's form, every report the index links in both
// languages, and every link, button and form of those pages followed.
#include <regex>
#include <set>
#include <sstream>

#include "tests/support/real_entry.h"
#include "tests/support/text.h"
#include "web/reports_table.h"

namespace {

// Opens the index in a frame, saves its form (the language English, then
// Russian) and opens every on-site link of the index; on every page reached
// it finds where each link, form and button leads and opens each of those
// addresses once. It writes one line per finding into the element "walk":
// INDEX and PAGE for the addresses opened from the index, TARGET for those
// the pages lead to, FAIL for an answer other than 200, the notice of a
// report without a generator, a fragment that names nothing on its page or a
// button or form that leads nowhere, and DONE at the end.
const char* const Walker = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body><pre id="walk"></pre>
<script>
const lines = [];

function open(url) {
  return new Promise(resolve => {
    const frame = document.createElement('iframe');
    frame.onload = () => resolve(frame);
    frame.src = url;
    document.body.appendChild(frame);
  });
}

function fault(frame) {
  const w = frame.contentWindow, d = frame.contentDocument;
  const status = w.performance.getEntriesByType('navigation')[0].responseStatus;
  const anchor = decodeURIComponent(w.location.hash.slice(1));
  if (status !== 200) return 'status ' + status;
  if (d.documentElement.textContent.includes('is unavailable in this module')) return 'unavailable';
  if (anchor && !d.getElementById(anchor)) return 'no anchor ' + anchor;
  return '';
}

// Where the page goes when `act` runs; the navigation is cancelled, so that
// the page stays.
function destination(frame, act) {
  return new Promise(resolve => {
    const navigation = frame.contentWindow.navigation;
    const done = url => {
      clearTimeout(timer);
      navigation.removeEventListener('navigate', catcher);
      resolve(url);
    };
    const catcher = e => { e.preventDefault(); done(e.destination.url); };
    const timer = setTimeout(() => done(''), 1000);
    navigation.addEventListener('navigate', catcher);
    act();
  });
}

async function targets(frame) {
  const d = frame.contentDocument, found = [];
  for (const a of d.querySelectorAll('a[href]')) found.push(['link', a.href]);
  for (const form of d.forms) found.push(['form', await destination(frame, () => form.requestSubmit())]);
  for (const b of d.querySelectorAll('input[type=button], button[type=button]'))
    found.push(['button', await destination(frame, () => b.click())]);
  return found;
}

const checked = new Map();
function check(url) {
  if (!checked.has(url))
    checked.set(url, open(url).then(frame => { const f = fault(frame); frame.remove(); return f; }));
  return checked.get(url);
}

async function visit(url, lng) {
  const frame = await open(url);
  const f = fault(frame);
  lines.push('PAGE ' + lng + ' ' + url);
  if (f) lines.push('FAIL ' + url + ' (' + lng + '): ' + f);
  const found = await targets(frame);
  frame.remove();
  await Promise.all(found.map(async ([kind, to]) => {
    if (!to) return lines.push('FAIL ' + url + ' (' + lng + '): a ' + kind + ' that leads nowhere');
    if (new URL(to).origin !== location.origin) return;
    lines.push('TARGET ' + to);
    const g = await check(to);
    if (g) lines.push('FAIL ' + url + ' (' + lng + '): ' + kind + ' ' + to + ': ' + g);
  }));
}

async function walk() {
  const index = await open('/');
  const links = [...index.contentDocument.querySelectorAll('a[href]')].map(a => a.href)
                  .filter(h => new URL(h).origin === location.origin);
  for (const h of links) lines.push('INDEX ' + h);
  for (const lng of ['0', '1']) {
    index.contentDocument.getElementById('LNG').value = lng;
    index.contentWindow.saveData();
    await Promise.all(links.map(h => visit(h, lng)));
  }
  lines.push('DONE');
}
walk().catch(e => lines.push('FAIL ' + e)).finally(() => {
  document.getElementById('walk').textContent = [...new Set(lines)].join('\n');
});
</script></body></html>
)";

}  // namespace

TEST(SiteWalk, EveryLinkButtonAndFormOfTheIndexAndItsReportsLeadsToAPage) {
    const TServedSite site("vireon_walk");
    ASSERT_TRUE(site.Started());
    const fs::path root = site.Root() / "site";
    std::ofstream(root / "walk.htm", std::ios::binary) << Walker;
    // Virtual time: the browser writes the document once the walk is idle.
    const std::string dom =
        BrowserDocument(site.Base() + "/walk.htm", site.Root() / "profile", "--virtual-time-budget=600000");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"walk\">([^<]*)</pre>"))) << dom;
    std::istringstream walk(std::regex_replace(m[1].str(), std::regex("&amp;"), "&"));
    std::set<std::string> listed, targets;
    std::string failures, line;
    int pages = 0;
    bool done = false;
    static const std::regex code("[?&]rep=([^&]*)");
    for (std::smatch c; std::getline(walk, line);) {
        if (line.starts_with("INDEX ") && std::regex_search(line, c, code)) listed.insert(c[1]);
        pages += line.starts_with("PAGE ");
        if (line.starts_with("TARGET ")) targets.insert(line.substr(line.find('/', 14)));
        if (line.starts_with("FAIL ")) failures += line + "\n";
        done = done || line == "DONE";
    }
    EXPECT_TRUE(done) << m[1];
    EXPECT_EQ(failures, "");
    // Every report of the index in both languages, and among the addresses
    // the pages lead to the correction buttons of both languages and the
    // customer support link.
    EXPECT_EQ(pages, 2 * int(listed.size()));
    for (const char* to : {"/forms/prefs0.asp", "/forms/prefs1.asp", "/forms/contact.php", "/#data"})
        EXPECT_TRUE(targets.contains(to)) << to << "\n" << m[1];

    // The index links a report exactly when the program serves it: the
    // walk found each listed one served, and every other code answers the
    // notice.
    for (int i = 0; i < RepCount; ++i) {
        const std::string rep = RepTextID[i];
        if (listed.erase(rep)) continue;
        const std::string answer =
            RunProgram(VIREON_EXE, {"REQUEST_METHOD=GET", "HTTP_HOST=astro.example", "REMOTE_ADDR=192.0.2.1",
                                    "DOCUMENT_ROOT=" + root.string(), "QUERY_STRING=NoCGILog=1&rep=" + rep});
        EXPECT_TRUE(Has(answer, "Service \"" + rep + "\" is unavailable in this module")) << rep;
    }
    EXPECT_TRUE(listed.empty()) << *listed.begin();  // codes the program does not know
}
