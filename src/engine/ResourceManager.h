#pragma once
// The directory of named resources (textures, skins, sounds, music streams, fonts): each is
// registered once under a unique, case-sensitive name and found again by name, or its name
// found by the object. The manager only names them; it neither creates nor deletes any.
#include <cstdint>
#include <unordered_map>

#include "UString.h"

class QelBase;

class ResourceManager {
public:
    ResourceManager();
    virtual ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // A name registered twice is fatal; an object may carry several names.
    void addResource(const UString& name, QelBase* object);
    // The object of that name; a missing one is fatal with mustExist, else null.
    QelBase* find(const UString& name, bool mustExist) const;
    // The first name the object was registered under; empty when it has none.
    UString getName(const QelBase* object) const;
    // Lists every name on the console.
    void dump() const;

    std::unordered_map<UString, QelBase*, UStringHash> resources;
    std::unordered_map<const QelBase*, UString> names;
    int32_t count = 0;
};
