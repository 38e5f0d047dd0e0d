/*
 * Builds request URLs from the configured server address. getURL fetches the address through
 * readAddress, which passes on a valid or an empty text, and makeURL joins it to the path. An
 * empty address travels down this chain as an empty URL, which is how a caller sees that the
 * feature is off.
 */
#include "app/WebServer.h"

#include "engine/Log.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"

namespace {
bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}
} // namespace

bool WebServer::isValidAddress(const UString& address) {
    size_t colon = address.find(':');
    size_t hostLength = colon == UString::npos ? address.size() : colon;
    if (hostLength == 0)
        return false;
    for (size_t i = 0; i < hostLength; i++)
        if (!isHostCharacter(address[i]))
            return false;
    if (colon == UString::npos)
        return true;
    // For "example.org:8080" the colon is at 11 and the size is 16, which leaves 4 digits.
    size_t digits = address.size() - colon - 1;
    // More than five digits cannot be a port; this also keeps the sum below from overflowing.
    if (digits == 0 || digits > 5)
        return false;
    long port = 0;
    for (size_t i = colon + 1; i < address.size(); i++) {
        // A second colon ends up in this part and fails the digit test.
        char c = address[i];
        if (c < '0' || c > '9')
            return false;
        port = port * 10 + (c - '0');
    }
    return port >= 1 && port <= 65535;
}

UString WebServer::readAddress(MemoryIniFile* config) {
    UString address;
    config->configString("Online", "webServer", address);
    if (address.empty() || isValidAddress(address))
        return address;
    qelLog("WebServer", "WARNING: Ignoring the invalid web-server address '%s'.", address.c_str());
    return UString();
}

UString WebServer::getAddress() { return readAddress(qel->config); }

UString WebServer::makeURL(const UString& address, const UString& path) {
    if (address.empty())
        return UString();
    // The path is appended as it is, so it must bring its own leading slash.
    return "http://" + address + path;
}

UString WebServer::getURL(const UString& path) { return makeURL(getAddress(), path); }
