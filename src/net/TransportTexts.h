#pragma once
// The texts a refusal or a role's state carries come from the language table above this library
// (NetHost::getText); the hub sets the lookup when it starts. Without one, or for an id it does
// not know (an empty answer), the English text is used.
#include "engine/Registered.h"
#include "engine/UString.h"

class TransportTexts : public Registered<TransportTexts> {
public:
    // The text of the language table's id (its name, as "ERRORSERVERISFULL"); empty for none.
    virtual UString text(const char* textId) = 0;

protected:
    ~TransportTexts() = default;
};
