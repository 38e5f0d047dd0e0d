#pragma once
// An IPv4 address with a port, kept in the system's socket-address layout so that it can be
// handed unchanged to the socket calls. Address and port are stored in network order; the
// accessors convert from and to host order. Two addresses are compared by their callers,
// either by IP alone or by IP and port (sameIP, sameIPAndPort).
#include <cstdint>
#include <netinet/in.h>

#include "UString.h"

struct sockaddr;

class NetAddress {
public:
    NetAddress(); // 0.0.0.0 port 0
    NetAddress(uint32_t ip, int port); // ip in host order
    NetAddress(const UString& hostName, int port); // setBoth
    explicit NetAddress(const UString& text); // "host:port", or "host" with port 0

    // Resolves the host name ("localhost" exactly, byte for byte, is 127.0.0.1 without a
    // lookup). Returns false when the name does not resolve; the address is then 0.0.0.0
    // port 0 and a line is logged.
    bool setBoth(const UString& hostName, int port);

    uint32_t getIP() const;
    void setIP(uint32_t ip);
    uint16_t getPort() const;
    void setPort(uint16_t port);

    // "%d.%d.%d.%d:%d": the four address bytes in transmission order, then the port.
    UString toString() const;
    // True when the text reads as "%d.%d.%d.%d:%d" with all five numbers.
    static bool isAddressText(const UString& text);

    bool sameIP(const NetAddress& other) const { return addr.sin_addr.s_addr == other.addr.sin_addr.s_addr; }
    bool sameIPAndPort(const NetAddress& other) const { return sameIP(other) && addr.sin_port == other.addr.sin_port; }

    const sockaddr* getSockAddr() const;
    sockaddr* getSockAddr();
    static constexpr unsigned sizeofSockAddr = sizeof(sockaddr_in);

private:
    void clear();
    sockaddr_in addr;
};

static_assert(sizeof(NetAddress) == 16, "NetAddress keeps the 16-byte socket-address layout");
