#include "StandInPictures.h"

#include <gtest/gtest.h>

namespace gametest {

StandIns addStandInPictures(ResourceManager& resources, const std::string& soundFile) {
    StandIns owned;
    std::string error;
    EXPECT_TRUE(standins::registerStandIns(resources, std::string(U3_SOURCE_DIR) + "/data/manifest.txt", owned, error,
                                           soundFile))
        << error;
    return owned;
}

} // namespace gametest
