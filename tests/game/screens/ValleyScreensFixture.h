#pragma once
// The screens beside the valley map (its statistics bubble, the end roll and the recipe page) on
// the real stack: the title screens' fixture (fonts, menu layers) with the pictures these
// screens draw from the data set, the current player a fresh profile.
#include "TitleFixture.h"

struct LevelStats;

namespace gametest {

class ValleyScreens : public u3test::TitleTest {
protected:
    void SetUp() override;

    // The current player's record of a level.
    LevelStats& record(int level);
};

} // namespace gametest
