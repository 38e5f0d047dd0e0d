#pragma once
// The address of the web server that the website button, the on-line help and the world-wide
// scores use: the engine configuration's key "webServer" in section "Online", a host name and an
// optional port ("example.org", "scores.example.org:8080") without a scheme. It has no default:
// a missing key is written empty, and while the address is empty (or not a valid one) every
// feature that needs it is switched off.
#include "engine/UString.h"

class MemoryIniFile;

class WebServer {
public:
    // Whether a text is a usable address: a host of letters, digits, '.' and '-', optionally
    // followed by ':' and a port from 1 to 65535.
    static bool isValidAddress(const UString& address);
    // The address in a configuration; a missing key is written there empty. An invalid address
    // reads as empty (with a warning in the log).
    static UString readAddress(MemoryIniFile* config);
    // The engine configuration's address (readAddress of the engine object's configuration).
    static UString getAddress();
    // "http://" + address + path, or empty while no address is set.
    static UString makeURL(const UString& address, const UString& path);
    // makeURL with the engine configuration's address.
    static UString getURL(const UString& path);
};
