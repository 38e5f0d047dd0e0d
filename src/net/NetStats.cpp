/*
 * Sums, clears and looks up the traffic counters of an interval or of a connection's running
 * totals.
 */
#include "NetStats.h"

NetStats::NetStats(double start_) : start(start_), end(start_ + 1.0) {}

// Leaves start, end and interval alone, so a total that takes in many intervals keeps its own time
// span. clear keeps them too.
void NetStats::add(const NetStats& o) {
    packetsOut += o.packetsOut;
    packetsIn += o.packetsIn;
    bytesOut += o.bytesOut;
    bytesIn += o.bytesIn;
    payloadOut += o.payloadOut;
    payloadIn += o.payloadIn;
    resendRequests += o.resendRequests;
    resends += o.resends;
    packetsLost += o.packetsLost;
    outOfOrder += o.outOfOrder;
    sendErrors += o.sendErrors;
    for (int i = 0; i < COMMAND_COUNT; ++i)
        commandCounts[i] += o.commandCounts[i];
}

void NetStats::clear() {
    packetsOut = packetsIn = bytesOut = bytesIn = payloadOut = payloadIn = 0;
    resendRequests = resends = packetsLost = outOfOrder = sendErrors = 0;
    for (int& c : commandCounts)
        c = 0;
}

int NetStats::get(Counter counter) const {
    switch (counter) {
    case PACKETS_OUT: return packetsOut;
    case PACKETS_IN: return packetsIn;
    case BYTES_OUT: return bytesOut;
    case BYTES_IN: return bytesIn;
    case PAYLOAD_OUT: return payloadOut;
    case PAYLOAD_IN: return payloadIn;
    case RESEND_REQUESTS: return resendRequests;
    case RESENDS: return resends;
    case PACKETS_LOST: return packetsLost;
    case OUT_OF_ORDER: return outOfOrder;
    case SEND_ERRORS: return sendErrors;
    // Not a counter but the number of them: it shares the 0 returned below with a number outside
    // the enumeration, so a caller can't tell either from a counter that stands at zero.
    case COUNTER_COUNT: break;
    }
    return 0;
}
