#pragma once
// The crash-report screen, pushed at start-up when an earlier run left a crash log. Offering
// the upload of the crash files belongs to the online services that are still to come; until
// then the screen closes itself on its first frame and leaves the crash files in place.
#include "scene/Context.h"

class ContextErrorReport : public Context {
public:
    ContextErrorReport();

    void tickContents(double time, double dt) override;

    // Whether a crash log of an earlier run lies in the user's data folder.
    static bool crashLogExists();
};
