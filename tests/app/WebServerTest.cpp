#include <gtest/gtest.h>

#include <string>

#include "app/WebServer.h"
#include "engine/MemoryIniFile.h"

// The web-server address: which texts count as an address, how the configuration key is
// read and written, and the URLs made from it.

TEST(WebServer, AddressForms) {
    struct Case {
        const char* address;
        bool valid;
    };
    const Case cases[] = {
        {"example.org", true},
        {"scores.example-site.org", true},
        {"localhost", true},
        {"192.168.0.10", true},
        {"example.org:8080", true},
        {"example.org:1", true},
        {"example.org:65535", true},
        {"example.org:080", true},
        {"", false},
        {"http://example.org", false}, // no scheme
        {"example.org/", false}, // no path
        {"example.org:", false}, // empty port
        {":8080", false}, // empty host
        {"example.org:0", false},
        {"example.org:65536", false},
        {"example.org:999999", false},
        {"example.org:99999999999999999999", false}, // too long to be a number of 32 or 64 bits
        {"example.org:80a", false},
        {"example.org:-80", false},
        {"example.org:80:81", false},
        {" example.org", false},
        {"example.org ", false},
        {"exa mple.org", false},
        {"ex_ample.org", false},
        {"user@example.org", false},
        {"b\xE4r.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebServer::isValidAddress(c.address), c.valid);
    }
}

// A missing key is written empty and reads as empty; a stored address is kept as it stands,
// and an invalid one reads as empty without being replaced in the file.
TEST(WebServer, ReadsTheConfigurationKey) {
    struct Case {
        const char* text;
        const char* address;
        const char* stored;
    };
    const Case cases[] = {
        {"", "", ""},
        {"[Online]\nwebServer=\n", "", ""},
        {"[Online]\nwebServer=www.example.com:8000\n", "www.example.com:8000", "www.example.com:8000"},
        {"[Online]\nwebServer=http://www.example.com\n", "", "http://www.example.com"},
        {"[Other]\nwebServer=www.example.com\n", "", ""}, // another section's key is no address
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MemoryIniFile ini("/nonexistent/u3-webserver.ini");
        ini.parse(c.text);
        EXPECT_EQ(WebServer::readAddress(&ini), UString(c.address));
        ASSERT_TRUE(ini.hasKey("Online", "webServer"));
        EXPECT_EQ(ini.getString("Online", "webServer"), UString(c.stored));
    }
}

TEST(WebServer, MakesUrlsOnlyWithAnAddress) {
    EXPECT_EQ(WebServer::makeURL("www.example.com", "/"), "http://www.example.com/");
    EXPECT_EQ(WebServer::makeURL("www.example.com:8080", "/brambo/onlinehelp.php"),
              "http://www.example.com:8080/brambo/onlinehelp.php");
    EXPECT_EQ(WebServer::makeURL("", "/"), "");
    EXPECT_EQ(WebServer::makeURL("", "/brambo/onlinehelp.php"), "");
}
