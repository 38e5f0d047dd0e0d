#pragma once
// An array of plain elements owned by the owner, carried as its bytes. The count is not written
// here: the owner lists it as a property of its own before the array. Reading allocates the
// array (new[]) for an owner that has none; an owner that has one refuses the data.
#include <cstdint>

#include "Packet.h"
#include "PropertyArrayBase.h"
#include "engine/Log.h"

template <class T>
class PropertyArray : public PropertyArrayBase {
public:
    PropertyArray(const UString& name, int flags, T** data, int32_t* count)
        : PropertyArrayBase(name, flags), pData(data), pCount(count) {}

    void netSerializeProperty(Packet* packet) override {
        const int64_t count = *pCount;
        const int64_t bytes = count * static_cast<int64_t>(sizeof(T));
        if (packet->bWriting) {
            if (count > 0)
                packet->doBytes(*pData, static_cast<int>(bytes));
            return;
        }
        // Data from outside names no array twice: the owner keeps the one it has.
        if (*pData) {
            packet->fail(formatString("array '%s' is read into an owner that has one", name.c_str()));
            return;
        }
        // A count read from outside must be backed by data before anything is allocated.
        if (count < 0 || bytes > packet->bytesLeft()) {
            packet->fail(formatString("array '%s' of %lld elements passes the end of the data", name.c_str(),
                                      static_cast<long long>(count)));
            return;
        }
        if (count == 0)
            return;
        *pData = new T[count];
        packet->doBytes(*pData, static_cast<int>(bytes));
    }
    UString value2string() override { return formatString("array[%d]", *pCount); }
    bool holdsData() const override { return *pData != nullptr; }

    T** pData;
    int32_t* pCount;
};
