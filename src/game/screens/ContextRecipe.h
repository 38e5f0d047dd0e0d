#pragma once
// The secret recipe, one part per level: part i reads once level i was finished with full
// marks; otherwise it says the part is locked and, when the level can be played, which level to
// finish with full marks. A button ends the program and opens the recipe as a page of the
// configured web server; the page address names the parts found, guarded by a digest.
#include <cstdint>

#include "engine/UString.h"
#include "scene/Context.h"

class MemoryIniFile;
class MenuButtonURL;
class MenuEnum;
struct PlayerProfile;

class ContextRecipe : public Context {
public:
    // The current player's profile is shown; the address is computed once, here.
    ContextRecipe();
    ~ContextRecipe() override;

    // Ticks the children and rebuilds the page when the part selector changed.
    void tickContents(double time, double dt) override;

    // Rebuilds `page` for `part`.
    void showPart();
    // The recipe page's address for the current profile with the engine configuration's
    // web-server address and key character, or empty while no web-server address is set.
    UString buildRecipeURL();

    // Bit i set when level i of the profile has full marks.
    static uint32_t foundMask(const PlayerProfile& profile);
    // The address for a found mask: "http://" + address + the page path + "?id=" + the digest of
    // the key character and the mask in hexadecimal + the mask in eight hexadecimal digits.
    // Empty when the address is empty.
    static UString makeRecipeURL(const UString& address, char keyCharacter, uint32_t mask);
    // The key character in a configuration (section "Online", key "recipeKey"); it must match
    // the recipe page's. A missing key is written with the default; anything but one printable
    // character other than a space reads as the default (with a warning in the log).
    static char readKeyCharacter(MemoryIniFile* config);
    static constexpr char DEFAULT_KEY_CHARACTER = 'r';

    // The part shown, 0..31.
    int32_t part = 0;
    MenuEnum* partSelector = nullptr;
    // The page's texts and picture, rebuilt by showPart.
    QelBase* page = nullptr;
    MenuButtonURL* buttonOnline = nullptr;
};
