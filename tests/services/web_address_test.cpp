#include "services/web_address.h"

namespace ferrowyn {
namespace {

TEST(WebAddressTest, TakesWhatTheRulesOfAddressesAllow) {
    for (const char* address :
         {"https://ferrowyn.example", "https://ferrowyn.example/", "http://ferrowyn.example/a/b.dmg?x=1&y=%20#top",
          "https://user:secret@host.example:8443/path;v=1", "https://[2001:db8::1]:443/x", "HTTPS://HOST.EXAMPLE",
          "mailto:someone@ferrowyn.example", "file:///usr/share", "x-apple.systempreferences:com.apple", "/relative",
          "relative/file.dmg", "?query", "https:///nowhere", "https://host:/"}) {
        EXPECT_TRUE(isWellFormedAddress(address)) << address;
    }
}

TEST(WebAddressTest, RefusesWhatIsNoAddress) {
    for (const char* address : {"",
                                "not an address",
                                "https://ferrowyn.example/a b",
                                "https://ferrowyn.example/%",
                                "https://x.example/%2",
                                "https://x.example/%zz",
                                "1https://x.example",
                                ":nothing",
                                "https://x.example/\n",
                                "https://x.example/\"",
                                "https://x.example/<>",
                                "https://x.example/?<x",
                                "https://x.example/#<x",
                                "https://x.example/%20<",
                                "https://x.example/ä",
                                "https://x.example:port/",
                                "https://[::1/",
                                "https://[]/",
                                "https://[zz]/",
                                "https://a@b@c/",
                                "https://x.example/#a#b",
                                "https://x.example/[",
                                "https://x.example/\\"}) {
        EXPECT_FALSE(isWellFormedAddress(address)) << address;
    }
}

TEST(WebAddressTest, AnEscapeIsTwoHexadecimalDigits) {
    constexpr std::string_view address = "https://x.example/%09%af%AF%90";
    EXPECT_TRUE(isWellFormedAddress(address));
    EXPECT_FALSE(isWellFormedAddress(address.substr(0, address.size() - 1))) << "what follows is not part of it";
    for (const char beside : {'/', ':', '@', 'G', '`', 'g'}) {
        EXPECT_FALSE(isWellFormedAddress(std::string("https://x.example/%") + beside + '0')) << beside;
        EXPECT_FALSE(isWellFormedAddress(std::string("https://x.example/%0") + beside)) << beside;
    }
}

TEST(WebAddressTest, OnlyAnAddressWithAHostIsHttps) {
    EXPECT_TRUE(isHttpsAddress("https://ferrowyn.example/download"));
    EXPECT_TRUE(isHttpsAddress("HttpS://ferrowyn.example"));
    EXPECT_TRUE(isHttpsAddress("https://[::1]:8443"));
    for (const char* address : {"http://ferrowyn.example", "https:ferrowyn.example", "https:///path", "https://:443/",
                                "ferrowyn.example", "//ferrowyn.example", "httpsx://ferrowyn.example",
                                "file:///etc/passwd", "javascript:alert(1)", "https://ferrowyn example", ""}) {
        EXPECT_FALSE(isHttpsAddress(address)) << address;
    }
}

TEST(WebAddressTest, AQueryValueKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(percentEncoded("1.2-beta_3~"), "1.2-beta_3~");
    EXPECT_EQ(percentEncoded("azAZ09"), "azAZ09");
    EXPECT_EQ(percentEncoded("`{@[/:"), "%60%7B%40%5B%2F%3A") << "beside the letters and digits";
    EXPECT_EQ(percentEncoded("a b&c=d+e%/ä"), "a%20b%26c%3Dd%2Be%25%2F%C3%A4");
}

}  // namespace
}  // namespace ferrowyn
