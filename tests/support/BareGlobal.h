#pragma once
// The application object without screens of its own, for tests that make the application object
// and push the screens they need themselves (or none).
#include "app/Global.h"

namespace u3test {

class BareGlobal : public Global {
public:
    void pushFirstContexts() override {}
};

} // namespace u3test
