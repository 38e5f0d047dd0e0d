/*
 * Builds a panel with three buttons and handles the player rows by hand: they are not child items
 * but are hit-tested in the tick and drawn in the render, both from the global profile data. The
 * two methods share a row pitch of 30 units, so a change to the row geometry has to be made in
 * both. Each tick first sets which buttons are enabled, then runs the menu's own tick, and only
 * then asks the buttons for presses.
 */
#include "menu/screens/ContextUserManager.h"

#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/Language.h"
#include "menu/ContextManager.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuGroup.h"
#include "menu/screens/ContextNewUser.h"
#include "object/Resources.h"
#include "render/FontQuad.h"

namespace {
// Add stays possible up to this many players.
constexpr int MOST_PLAYERS_FOR_ADD = 7;
// Raised by half the font height, left edge at x.
constexpr int LISTED_NAME_FLAGS = FONT_VCENTER | 2;
} // namespace

ContextUserManager::ContextUserManager() {
    findResource<Sound>("pop")->playRandomPitch();
    add(new MenuGroup(0.0f, 0.0f, 0.0f, qelText(Language::PLAYERS), 640.0f, 384.0f, true));
    addButton = new MenuButton(-160.0f, -128.0f, 0.0f, qelText(Language::ADDPLAYER), "");
    addButton->setWidth(160);
    add(addButton);
    deleteButton = new MenuButton(0.0f, -128.0f, 0.0f, qelText(Language::DELETEPLAYER), "");
    deleteButton->setWidth(160);
    deleteButton->confirmText = qelText(Language::CONFIRM);
    add(deleteButton);
    MenuButtonQuit* done = new MenuButtonQuit(160.0f, -128.0f, 0.0f, qelText(Language::DONE), "");
    done->setWidth(160);
    add(done);
    bDeleteWhenClosed = true;
}

ContextUserManager::~ContextUserManager() {}

void ContextUserManager::tickContents(double time, double dt) {
    ProfileData& profiles = global->profileData;
    // Taken before any deletion below, so the buttons follow a deletion one tick later. With 8
    // players Add is disabled, with 1 Delete is.
    const int count = profiles.countProfiles();
    addButton->bDisabled = count > MOST_PLAYERS_FOR_ADD;
    deleteButton->bDisabled = count < 2;

    ContextMenu::tickContents(time, dt);

    if (addButton->wasPressed()) {
        global->contextManager->push(new ContextNewUser());
        bCloseRequested = true;
    } else if (deleteButton->wasPressed()) {
        profiles.deleteProfile(profiles.currentProfile);
    }

    // Row i covers -150 <= x < 150 and 120 - 30 i < y <= 150 - 30 i: a point on a row's lower
    // edge belongs to the row below.
    if (qel->input && qel->input->isMouseClicked()) {
        const float x = mouseWorldPos.x;
        const float y = mouseWorldPos.y;
        // The count is read again because a deletion above may have changed the list. A click at x
        // = 0, y = 100 picks row 1, since 90 < 100 <= 120; the ranges do not overlap, so at most
        // one row matches.
        for (int i = 0; i < profiles.countProfiles(); i++)
            if (x >= -150.0f && x < 150.0f && y > 120.0f - 30.0f * i && y <= 150.0f - 30.0f * i)
                profiles.setCurrentProfile(i);
    }
}

void ContextUserManager::renderContents() {
    // The screen beneath is drawn first so that the panel lies over it; the cast gives null when
    // there is no such screen.
    if (Context* beneath = dynamic_cast<Context*>(prev))
        beneath->doRender();
    ContextMenu::renderContents();

    const ProfileData& profiles = global->profileData;
    FontQuad* font = global->fontMedium;
    for (int i = 0; i < profiles.countProfiles(); i++) {
        // The middle of the row's clickable range: 135 for row 0, which spans 120 to 150.
        const float y = 135.0f - 30.0f * i;
        const bool current = i == profiles.currentProfile;
        font->drawAt(-150.0f, y, 0.0f, UColor(0, 0, 0, current ? 255 : 128), LISTED_NAME_FLAGS,
                     profiles.getProfileName(i));
        if (current)
            font->drawAt(-160.0f, y, 0.0f, UColor(0, 0, 0, 255), FONT_VCENTER | FONT_CENTER, UString(1, '\x01'));
    }
}
