// The launcher's site check: which page URLs may start the client, for a given allowed-site setting.
#include <gtest/gtest.h>

#include "SiteOrigin.h"

namespace {

const char kSetting[] = "https://www.pelmo.com; http://game.pelmo.com:8080 ;http://127.0.0.1/";

struct PageCase
{
    const char* url;
    bool allowed;
};

const PageCase kPages[] = {
    {"https://www.pelmo.com/", true},
    {"https://www.pelmo.com", true},
    {"HTTPS://WWW.Pelmo.COM/play/index.html?room=3#top", true},
    {"https://www.pelmo.com:443/a", true},
    {"http://game.pelmo.com:8080/lobby", true},
    {"http://127.0.0.1/start.html", true},
    {"https://www.pelmo.com/\xe5\xa4\xa7\xe5\x8e\x85.html", true},  // non-ASCII path only
    // another site, or the allowed host inside someone else's URL
    {"https://evil.example/", false},
    {"https://evil.example/www.pelmo.com", false},
    {"https://evil.example/?u=https://www.pelmo.com", false},
    {"https://evil.example#https://www.pelmo.com", false},
    // look-alike hosts: the allowed host as suffix, prefix or parent
    {"https://evilwww.pelmo.com/", false},
    {"https://x.www.pelmo.com/", false},
    {"https://www.pelmo.com.evil.example/", false},
    {"https://pelmo.com/", false},
    {"https://www.pelmo.com./", false},
    // user info, before or around the allowed host
    {"https://www.pelmo.com@evil.example/", false},
    {"https://user:secret@www.pelmo.com/", false},
    {"https://@www.pelmo.com/", false},
    {"https://www.pelmo.com\\@evil.example/", false},
    // another scheme or port for the same host
    {"http://www.pelmo.com/", false},
    {"ftp://www.pelmo.com/", false},
    {"https://www.pelmo.com:8443/", false},
    {"http://game.pelmo.com/", false},
    {"file:///C:/www.pelmo.com/index.html", false},
    // not an absolute URL with an authority, or malformed
    {"", false},
    {"about:blank", false},
    {"javascript:location='https://www.pelmo.com/'", false},
    {"https:www.pelmo.com", false},
    {"//www.pelmo.com/", false},
    {" https://www.pelmo.com/", false},
    {"https://www.pelmo.com\t/", false},
    {"https://www.pel\nmo.com/", false},
    {"https://www.pelmo.com:/", false},
    {"https://www.pelmo.com:99999/", false},
    {"https://www.pelmo.com:0/", false},
    {"https://www.pelmo.com:44x/", false},
    {"https://[::1]/", false},
    {"https://www.pelmo%2Ecom/", false},
    {"https://www..pelmo.com/", false},
    {"https://-www.pelmo.com/", false},
};

TEST(SiteOriginTest, PageUrlsAgainstTheAllowedSites)
{
    CAllowedSites sites(kSetting);
    ASSERT_EQ(3u, sites.Count());
    for (const PageCase& page : kPages)
        EXPECT_EQ(page.allowed, sites.Allows(page.url)) << "page " << page.url;
}

TEST(SiteOriginTest, EmbeddedZeroIsRefused)
{
    CAllowedSites sites(kSetting);
    const std::string url("https://www.pelmo.com\0.evil.example/", 35);
    EXPECT_FALSE(sites.Allows(url));
}

struct SettingCase
{
    const char* setting;
    size_t entries;
    const char* page;  // allowed by exactly these entries
};

TEST(SiteOriginTest, SettingEntriesMustBeBareOrigins)
{
    const SettingCase cases[] = {
        {"", 0, nullptr},
        {" ; ;", 0, nullptr},
        {"www.pelmo.com", 0, nullptr},
        {"https://www.pelmo.com/lobby/", 0, nullptr},
        {"https://www.pelmo.com?x", 0, nullptr},
        {"https://admin@www.pelmo.com", 0, nullptr},
        {"https://*.pelmo.com", 0, nullptr},
        {"https://www.pelmo.com/", 1, "https://www.pelmo.com/x"},
        {"\thttps://www.pelmo.com ;", 1, "https://www.pelmo.com/x"},
        {"https://bad host;https://www.pelmo.com", 1, "https://www.pelmo.com/x"},
    };
    for (const SettingCase& c : cases) {
        CAllowedSites sites(c.setting);
        EXPECT_EQ(c.entries, sites.Count()) << "setting '" << c.setting << "'";
        if (c.page) {
            EXPECT_TRUE(sites.Allows(c.page)) << "setting '" << c.setting << "'";
        }
        EXPECT_FALSE(sites.Allows("https://evil.example/")) << "setting '" << c.setting << "'";
    }
}

TEST(SiteOriginTest, OriginParts)
{
    tagSiteOrigin origin;
    ASSERT_TRUE(ParseUrlOrigin("HTTP://Game.Pelmo.COM/x", origin));
    EXPECT_EQ("http", origin.scheme);
    EXPECT_EQ("game.pelmo.com", origin.host);
    EXPECT_EQ(80u, origin.port);
    ASSERT_TRUE(ParseUrlOrigin("wss://chat.pelmo.com:5281", origin));
    EXPECT_EQ(5281u, origin.port);
    ASSERT_TRUE(ParseUrlOrigin("gopher://pelmo.com", origin));
    EXPECT_EQ(0u, origin.port) << "a scheme without a default port";
}

}  // namespace
