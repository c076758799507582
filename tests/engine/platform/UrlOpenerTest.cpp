/*
 * Checks how URLs are vetted and then handed to the desktop's opener program. Open refuses what
 * CheckUrl refuses; an accepted URL goes to the ProcessSpawner when there is a display and is only
 * logged in a headless run. FakeSpawner takes the spawner's place and writes the argument lists to
 * a vector in the test, so both the decision and the exact arguments can be examined. The last
 * tests cover percent encoding and the store page URL built with it.
 */
#include "engine/platform/UrlOpener.h"

#include "tests/engine/platform/PlatformFixture.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::platform;

namespace {

// Records what would have been started; starts nothing.
class FakeSpawner final : public ProcessSpawner {
public:
    explicit FakeSpawner(std::vector<std::vector<std::string>>& calls, bool succeeds = true)
        : _calls(calls), _succeeds(succeeds) {}
    bool Spawn(const std::vector<std::string>& argv) override {
        // The call is recorded even when the spawner is set up to fail.
        _calls.push_back(argv);
        return _succeeds;
    }

private:
    // A reference, because the opener takes ownership of the spawner and the test still has to
    // read the calls. The vector must outlive the opener.
    std::vector<std::vector<std::string>>& _calls;
    bool _succeeds;
};

class UrlOpenerTest : public platform_testing::PlatformFixture {
protected:
    std::vector<std::vector<std::string>> spawned;
    // Declared after `spawned`, so it is destroyed first and its spawner does not hold a reference
    // to a dead vector.
    LocalUrlOpener opener{std::make_unique<FakeSpawner>(spawned)};
};

TEST_F(UrlOpenerTest, OnlyWellFormedHttpHttpsAndMailtoUrlsAreAccepted) {
    struct Case {
        std::string url;
        UrlRefusal expected;
    };
    // The mixed cases fix the order of the checks. "x; rm -rf /" has a space and is refused for
    // its characters before its scheme is looked at, whereas "x;rm$(id)" consists of characters a
    // URL may hold and fails on the scheme. A percent sign needs two hex digits, so %zz and %4 are
    // refused. The explicit length 22 keeps the embedded zero byte: 20 characters before it, the
    // byte itself and the x, where a plain literal would end early.
    const Case cases[] = {
        {"https://example.com/page?q=a%20b#top", UrlRefusal::None},
        {"HTTP://EXAMPLE.COM", UrlRefusal::None},
        {"hTtPs://user@example.com:8443/", UrlRefusal::None},
        {"mailto:support@example.com?subject=Hi", UrlRefusal::None},
        {"MAILTO:a@b.c", UrlRefusal::None},
        {"file:///etc/passwd", UrlRefusal::Scheme},
        {"javascript:alert(1)", UrlRefusal::Scheme},
        {"ftp://example.com", UrlRefusal::Scheme},
        {"-http://example.com", UrlRefusal::Scheme},
        {"example.com", UrlRefusal::Scheme},
        {":8080", UrlRefusal::Scheme},
        {"x; rm -rf /", UrlRefusal::Character},
        {"x;rm$(id)", UrlRefusal::Scheme},
        {"https://example.com/a b", UrlRefusal::Character},
        {"https://example.com/\n", UrlRefusal::Character},
        {"https://example.com/\t", UrlRefusal::Character},
        {"https://example.com/\x7f", UrlRefusal::Character},
        {std::string("https://example.com/\0x", 22), UrlRefusal::Character},
        {"https://example.com/\xc3\xa9", UrlRefusal::Character},
        {"https://example.com/\"'`", UrlRefusal::Character},
        {"https://example.com/%zz", UrlRefusal::Character},
        {"https://example.com/%4", UrlRefusal::Character},
        {"https://example.com/<script>", UrlRefusal::Character},
        {"http:example.com", UrlRefusal::Target},
        {"https://", UrlRefusal::Target},
        {"https:///path", UrlRefusal::Target},
        {"https://user@/path", UrlRefusal::Target},
        {"https://:80/", UrlRefusal::Target},
        {"mailto:", UrlRefusal::Target},
        {"", UrlRefusal::Empty},
        {"https://example.com/" + std::string(MaxUrlLength, 'a'), UrlRefusal::TooLong},
    };
    // With headless on, nothing would be spawned for accepted URLs either, and the spawn counts
    // below would prove nothing about refusal.
    opener.SetHeadless(false);
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(CheckUrl(c.url), c.expected) << c.url;
        const std::size_t spawnsBefore = spawned.size();
        const bool opened = opener.Open(c.url);
        EXPECT_EQ(opened, c.expected == UrlRefusal::None) << c.url;
        if (c.expected != UrlRefusal::None) {
            ++refused;
            EXPECT_EQ(spawned.size(), spawnsBefore) << c.url;
        }
    }
    EXPECT_EQ(opener.RefusedCount(), refused);
    EXPECT_EQ(log.CountWithPrefix(LogType::Warning, "Open URL refused"), refused);
    EXPECT_FALSE(log.Contains("rm -rf")); // a refused URL is not echoed
}

TEST_F(UrlOpenerTest, WithADisplayTheOpenerGetsTheUrlAsOneArgumentAndNoShell) {
    opener.SetHeadless(false);
    // The `&` and `$(id)` mean something to a shell but are legal in a URL, so the URL passes the
    // check and has to arrive unchanged as the second of exactly two arguments.
    const std::string url = "https://example.com/?q=a%20b&x=$(id)";
    EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{url}));
}

TEST_F(UrlOpenerTest, HeadlessRunsOnlyLog) {
    opener.SetHeadless(true);
    EXPECT_TRUE(opener.Open("https://example.com/help"));
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log.Contains("https://example.com/help"));
    // A headless open counts as a success and is listed as opened, although no program was called.
    EXPECT_EQ(opener.Opened().size(), 1u);
    EXPECT_FALSE(opener.Open("file:///etc/passwd")); // refused headless too
}

TEST_F(UrlOpenerTest, WithoutAHeadlessFlagTheEnvironmentDecides) {
    struct Case {
        const char* display;
        const char* wayland;
        bool headless;
    };
    // An empty variable counts like a missing one, and either of the two with a value is enough
    // for a display.
    for (Case c : {Case{nullptr, nullptr, true}, Case{"", "", true}, Case{":0", nullptr, false},
                   Case{nullptr, "wayland-0", false}}) {
        testing_support::ScopedEnv display("DISPLAY", c.display);
        testing_support::ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        // Built while this pass's variables are in place, so the settings of the machine that runs
        // the tests do not decide the result.
        LocalUrlOpener byEnvironment(std::make_unique<FakeSpawner>(spawned));
        EXPECT_EQ(byEnvironment.IsHeadless(), c.headless) << (c.display ? c.display : "-");
        const std::size_t before = spawned.size();
        EXPECT_TRUE(byEnvironment.Open("https://example.com"));
        // The vector is shared by the passes and keeps growing, so the difference is compared and
        // not the size.
        EXPECT_EQ(spawned.size() - before, c.headless ? 0u : 1u);
    }
}

TEST_F(UrlOpenerTest, AProgramThatCannotStartIsAFailedOpen) {
    LocalUrlOpener failing(std::make_unique<FakeSpawner>(spawned, false));
    failing.SetHeadless(false);
    EXPECT_FALSE(failing.Open("https://example.com"));
    // The URL was accepted, but a failed start keeps it out of the list of opened ones.
    EXPECT_TRUE(failing.Opened().empty());
}

TEST(PercentEncodeTest, EverythingButUnreservedBytesIsEncoded) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding works on bytes and not on characters: the two UTF-8 bytes C3 A9 of one letter
    // become %C3%A9. The percent sign is encoded too, so "100%" turns into "100%25" and already
    // encoded text would be encoded again. A zero byte does not end the text.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
        {"\xc3\xa9", "%C3%A9"},
        {"100%", "100%25"},
        {std::string("\0\n", 2), "%00%0A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentEncode(c.text), c.encoded);
}

TEST_F(UrlOpenerTest, TheStorePageUrlEncodesTheIdentifierAndOpensThroughTheChecks) {
    EXPECT_EQ(CheckUrl(StorePageUrl("dev.slime.cleaner")), UrlRefusal::None);
    // The `&` and `=` would start another query parameter if they were left alone. Encoded, they
    // stay part of the identifier, and the result passes the character check that the raw text
    // with its spaces would fail.
    const std::string hostile = StorePageUrl("x&y=1 z; rm -rf /");
    EXPECT_EQ(CheckUrl(hostile), UrlRefusal::None);
    EXPECT_EQ(hostile.find(' '), std::string::npos);
    EXPECT_NE(hostile.find("x%26y%3D1%20z%3B%20rm%20-rf%20%2F"), std::string::npos);

    opener.SetHeadless(false);
    EXPECT_TRUE(opener.OpenStorePage("dev.slime.cleaner"));
    ASSERT_EQ(spawned.size(), 1u);
    // Entry 0 is the program and entry 1 the URL.
    EXPECT_EQ(spawned[0].at(1), StorePageUrl("dev.slime.cleaner"));
}

} // namespace
