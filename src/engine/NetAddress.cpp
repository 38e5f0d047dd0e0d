/*
 * Fills and reads one IPv4 socket address. Every constructor passes through clear(), directly or
 * by setBoth(), so the family is set and the unused bytes are zero. The constructors drop the
 * result of setBoth(); a caller that must know about a failed lookup calls it directly.
 */
#include "NetAddress.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

#include "Log.h"

NetAddress::NetAddress() { clear(); }

NetAddress::NetAddress(uint32_t ip, int port) {
    clear();
    setIP(ip);
    setPort(static_cast<uint16_t>(port));
}

NetAddress::NetAddress(const UString& hostName, int port) { setBoth(hostName, port); }

NetAddress::NetAddress(const UString& text) {
    // "host:80" splits into "host" and 80 at the first colon.
    size_t colon = text.find(':');
    if (colon == std::string::npos)
        setBoth(text, 0);
    else
        setBoth(UString(text.substr(0, colon)), stringToInt(UString(text.substr(colon + 1))));
}

void NetAddress::clear() {
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
}

bool NetAddress::setBoth(const UString& hostName, int port) {
    // Cleared before the lookup, so a failure cannot leave the previous address behind.
    clear();
    if (hostName == "localhost") {
        setIP(0x7F000001u);
        setPort(static_cast<uint16_t>(port));
        return true;
    }
    addrinfo hints;
    memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET; // only IPv4 answers, so the result always fits this layout
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    int rc = getaddrinfo(hostName.c_str(), nullptr, &hints, &result);
    if (rc != 0 || !result || result->ai_family != AF_INET || result->ai_addrlen < sizeof(sockaddr_in)) {
        // A result can be present although it was refused, and its list must still be freed.
        if (result)
            freeaddrinfo(result);
        qelLog("setBoth", "Could not resolve host name '%s'.", hostName.c_str());
        return false;
    }
    // Takes the first answer, copied before the list that holds it is freed; the port is set
    // separately, as the lookup got no service name.
    addr.sin_addr = reinterpret_cast<const sockaddr_in*>(result->ai_addr)->sin_addr;
    freeaddrinfo(result);
    setPort(static_cast<uint16_t>(port));
    return true;
}

uint32_t NetAddress::getIP() const { return ntohl(addr.sin_addr.s_addr); }
void NetAddress::setIP(uint32_t ip) { addr.sin_addr.s_addr = htonl(ip); }
uint16_t NetAddress::getPort() const { return ntohs(addr.sin_port); }
void NetAddress::setPort(uint16_t port) { addr.sin_port = htons(port); }

UString NetAddress::toString() const {
    // Network order puts the first number at the lowest address, so the bytes print in sequence
    // without conversion.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&addr.sin_addr.s_addr);
    return formatString("%d.%d.%d.%d:%d", b[0], b[1], b[2], b[3], getPort());
}

bool NetAddress::isAddressText(const UString& text) {
    int a, b, c, d, p;
    // sscanf returns how many numbers it converted: text without a port gives 4 and is refused.
    return sscanf(text.c_str(), "%d.%d.%d.%d:%d", &a, &b, &c, &d, &p) == 5;
}

const sockaddr* NetAddress::getSockAddr() const { return reinterpret_cast<const sockaddr*>(&addr); }
sockaddr* NetAddress::getSockAddr() { return reinterpret_cast<sockaddr*>(&addr); }
