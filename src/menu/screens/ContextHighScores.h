#pragma once
// The local high-score table in four pages of eight levels, chosen by season; the entry filled
// most recently pulses in colour. "More options..." opens the table's actions.
#include <cstdint>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "menu/screens/ContextMenu.h"

class MenuButton;

class ContextHighScores : public ContextMenu {
public:
    ContextHighScores();
    ~ContextHighScores() override;

    void tickContents(double time, double dt) override;
    // The children, then the eight rows of the chosen season, read from the settings block
    // every frame.
    void renderContents() override;

    // What row i (0 to 7) of the page shows: the level number, the player ("..." for an empty
    // entry), points, time and percentage, in the season's colour or the pulse colour.
    struct Row {
        UString level, name, points, time, percentage;
        UColor colour;
    };
    Row describeRow(int i) const;

    // The colour of the newest entry's row this frame.
    UColor pulseColour = UColor(255, 255, 255, 255);
    // The page shown: 0 spring to 3 winter; every visit starts on spring.
    int32_t season = 0;
    MenuButton* moreOptionsButton = nullptr;
};
