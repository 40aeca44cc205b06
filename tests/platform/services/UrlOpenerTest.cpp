#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, AnAllowedAddressIsTheOpenersOnlyArgument) {
    const char* addresses[] = {
        "https://play.google.com/store/apps/details?id=com.example.game&hl=en",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Privacy%20Policy.html#top",
        "https://example.com/a;b=c/$(not-a-command)",  // harmless: no shell ever sees it
        "mailto:support@example.com?subject=Hello",
    };
    UrlOpener opener(UrlOpener::Mode::Record);
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(opener.Open(address));
        // back() on an empty vector is undefined, so the test must stop here if nothing was
        // recorded.
        ASSERT_FALSE(opener.recorded().empty());
        // The address is compared as written: the upper-case one must not be normalised, nor the
        // percent escape decoded.
        EXPECT_EQ(opener.recorded().back(), (std::vector<std::string>{"xdg-open", address}));
    }
}

// A headless soak opens addresses for hours: the record keeps only the latest.
TEST(UrlOpenerTest, RecordingKeepsOnlyTheLatestCommands) {
    UrlOpener opener(UrlOpener::Mode::Record);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(opener.Open("https://example.com/page" + std::to_string(i)));
    }
    EXPECT_EQ(opener.recorded().size(), UrlOpener::KeptRecords);
    EXPECT_EQ(opener.recorded().back()[1], "https://example.com/page9999");
    // Pages run from 0 to 9999, so the oldest one left is 10000 minus the number kept: with 100
    // kept, it would be page9900.
    EXPECT_EQ(opener.recorded().front()[1],
              "https://example.com/page" + std::to_string(10000 - UrlOpener::KeptRecords));
    // The count covers dropped records too.
    EXPECT_EQ(opener.recordedCount(), 10000u);
}

TEST(UrlOpenerTest, CommandsLocalFilesAndOptionsAreRefused) {
    // Some entries are near misses: three slashes leave the host empty, %zz is not a hex escape,
    // and a bare mailto: names no recipient.
    const char* refused[] = {
        "",
        "; rm -rf ~",
        "https://example.com/; rm -rf ~",  // a raw space
        "https://example.com/`reboot`",
        "https://example.com/\"quoted\"",
        "https://example.com/\nsecond line",
        "https://example.com/|cat",
        "file:///etc/passwd",
        "FILE:///home/player/.ssh/id_rsa",
        "javascript:alert(1)",
        "market://details?id=com.example.game",
        "ftp://example.com/file",
        "--help",
        "-https://example.com",
        "example.com",
        "https:",
        "https:///etc/passwd",
        "https://example.com/%zz",
        "mailto:",
    };
    LogCapture log;
    UrlOpener opener(UrlOpener::Mode::Record);
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(opener.Open(address));
    }
    EXPECT_TRUE(opener.recorded().empty());
    ASSERT_EQ(log.lines.size(), std::size(refused));
    // The log shows what was refused without passing control characters through.
    EXPECT_EQ(log.lines[5].find('\n'), std::string::npos);
}

TEST(UrlOpenerTest, LaunchStartsTheProgramAndReportsOneThatCannotStart) {
    LogCapture log;
    UrlOpener works(UrlOpener::Mode::Launch, "true");
    EXPECT_TRUE(works.Open("https://example.com"));
    // The program may have exited by now, but it must still be counted until the opener has waited
    // for it.
    EXPECT_EQ(works.running(), 1u);
    works.WaitForAll();
    EXPECT_EQ(works.running(), 0u);

    UrlOpener missing(UrlOpener::Mode::Launch, "/nonexistent/glacivar-opener");
    // A failed start has to be known before Open returns, not only when the process is waited for.
    EXPECT_FALSE(missing.Open("https://example.com"));
    EXPECT_EQ(missing.running(), 0u);
    EXPECT_NE(log.lines.back().find("cannot start"), std::string::npos);
}

}  // namespace
}  // namespace engine
