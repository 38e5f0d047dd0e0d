#pragma once
// A node that stands for another object, so that the object can sit in lists other than its
// parent's. Destroying it touches neither the list it is in nor any child: its owner removes it
// from its list first.
#include "BasicLink.h"

class BasicLinkEmbedded : public BasicLink {
public:
    explicit BasicLinkEmbedded(void* owner) : owner(owner) {}
    ~BasicLinkEmbedded() override {
        parent = nullptr;
        firstChild = nullptr;
        lastChild = nullptr;
    }

    void* owner;
};
