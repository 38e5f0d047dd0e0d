#pragma once
// Traffic counters of one connection over one interval (a second of traffic), and the
// running totals of a connection.

class NetStats {
public:
    // The counters a graph or a report can pick by number.
    enum Counter {
        PACKETS_OUT,
        PACKETS_IN,
        BYTES_OUT,
        BYTES_IN,
        PAYLOAD_OUT,
        PAYLOAD_IN,
        RESEND_REQUESTS,
        RESENDS,
        PACKETS_LOST,
        OUT_OF_ORDER,
        SEND_ERRORS,
        COUNTER_COUNT
    };
    enum { COMMAND_COUNT = 16 };

    explicit NetStats(double start = 0.0);
    void add(const NetStats& other);
    void clear();
    int get(Counter counter) const;

    int packetsOut = 0; // datagrams handed to sendRaw
    int packetsIn = 0; // datagrams returned by receiveRaw
    int bytesOut = 0; // bytes sent plus 28 per datagram (IP and UDP headers)
    int bytesIn = 0; // bytes received plus 28 per datagram
    int payloadOut = 0; // bytes sent
    int payloadIn = 0; // bytes received
    int resendRequests = 0; // resend requests received
    int resends = 0; // datagrams sent again
    int packetsLost = 0; // received datagrams dropped by the simulated loss
    int outOfOrder = 0; // data chunks that arrived after one with a higher sequence
    int sendErrors = 0; // datagrams the system refused to send
    double start = 0.0;
    double end = 1.0;
    double interval = 1.0;
    int commandCounts[COMMAND_COUNT] = {};
};
