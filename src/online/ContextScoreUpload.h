#pragma once
// The upload of the local high-score table, opened from the high-score options once the
// network has been set up. For now it is an empty menu screen that Escape closes; the upload
// comes with the online services.
#include "scene/Context.h"

class ContextScoreUpload : public Context {
public:
    ContextScoreUpload();
    ~ContextScoreUpload() override;
};
