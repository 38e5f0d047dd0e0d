#pragma once
// A secret area: the first time in a level that the pig comes into its circle it plays a sound,
// tells the player, counts one secret found and gives 5,000 points. The level's secrets total
// counts these areas (their home list is the controller's secret list).
#include "game/mechanisms/TriggerArea.h"

class TriggerSecret : public TriggerArea {
    U3_DECLARE_CLASS()
public:
    static constexpr int32_t POINTS = 5000;

    TriggerSecret();
    ~TriggerSecret() override;

    void netPostReplicate() override;
    void onPigEnter() override;

    // Found in this level; not saved.
    bool bFound = false;
};
