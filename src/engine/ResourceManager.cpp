/*
 * Keeps two maps, name to object and object to name, which addResource fills together and find and
 * getName read. Nothing here removes an entry, so a registered object has to outlive its last
 * lookup.
 */
#include "ResourceManager.h"

#include "Log.h"

ResourceManager::ResourceManager() {
    qelLog("ResourceManager", "Starting...");
    qelLog("ResourceManager", "Started.");
}

ResourceManager::~ResourceManager() { qelLog("~ResourceManager", "Destroying %d resources.", count); }

void ResourceManager::addResource(const UString& name, QelBase* object) {
    if (resources.find(name) != resources.end())
        qelFatalAssert("addResource", __FILE__, __LINE__, "Assertion failed.", "map.find(key)==map.end()");
    resources.emplace(name, object);
    // emplace keeps an existing entry: an object added as "a" and then "b" is found under both,
    // while getName still answers "a".
    names.emplace(object, name);
    ++count;
}

QelBase* ResourceManager::find(const UString& name, bool mustExist) const {
    auto it = resources.find(name);
    if (it != resources.end())
        return it->second;
    if (mustExist)
        QEL_ERROR("Could not find resource '%s'.", name.c_str());
    return nullptr;
}

UString ResourceManager::getName(const QelBase* object) const {
    auto it = names.find(object);
    return it == names.end() ? UString() : it->second;
}

void ResourceManager::dump() const {
    for (const auto& entry : resources)
        qelConsole("ResourceManager: %s", entry.first.c_str());
}
