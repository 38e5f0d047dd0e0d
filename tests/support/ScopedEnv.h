#pragma once
// Saves an environment variable and puts it back (or removes it again) when it goes.
#include <cstdlib>
#include <string>

namespace u3test {

class ScopedEnv {
public:
    explicit ScopedEnv(const char* name) : name(name) {
        if (const char* v = getenv(name)) {
            had = true;
            old = v;
        }
    }
    ~ScopedEnv() {
        if (had)
            setenv(name, old.c_str(), 1);
        else
            unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    void set(const std::string& v) { setenv(name, v.c_str(), 1); }
    void unset() { unsetenv(name); }

private:
    const char* name;
    std::string old;
    bool had = false;
};

} // namespace u3test
