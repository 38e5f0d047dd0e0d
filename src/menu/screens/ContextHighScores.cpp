/*
 * Sets up a season selector and two buttons once, then draws the score table as plain text every
 * frame. The selector writes into season, tickContents works out the pulse colour, and
 * renderContents asks describeRow for the text and colour of each row. Nothing is cached between
 * frames, so a table cleared on the options screen shows as empty as soon as this page draws
 * again.
 */
#include "menu/screens/ContextHighScores.h"

#include <cmath>
#include <cstring>

#include "app/Global.h"
#include "language/Language.h"
#include "menu/items/MenuButton.h"
#include "menu/items/MenuButtonQuit.h"
#include "menu/items/MenuEnum.h"
#include "menu/screens/ContextHighScoresOptions.h"
#include "menu/screens/OptionsPage.h"
#include "object/Resources.h"
#include "render/FontQuad.h"

namespace {

// Each season's rows run from its colour towards the next one's; winter runs towards pale cyan.
const UColor SEASON_COLOURS[5] = {UColor(255, 255, 0, 255), UColor(0, 255, 0, 255), UColor(128, 64, 0, 255),
                                  UColor(255, 128, 0, 255), UColor(128, 255, 255, 255)};
const UColor PULSE_LOW = UColor(128, 255, 0, 255);
const UColor PULSE_HIGH = UColor(192, 255, 128, 255);
// Left-aligned text (the font's default alignment).
const int FONT_LEFT = 2;
// The column headings stand this far above the first row's top.
const float HEADING_GAP = 8.0f;

} // namespace

ContextHighScores::ContextHighScores() {
    OptionsPage::begin(this, Language::HIGHSCORES);
    const int w = OptionsPage::viewWidth();
    const int h = OptionsPage::viewHeight();
    // The selector gets the address of season and changes it directly, so no code here has to
    // react to a new page. Its bounds 0 and 3 match the four pages describeRow accepts.
    add(new MenuEnum(0.0f, static_cast<float>(h / 2 - 125), 0.0f, "", "", &season, 0, 3, Language::SEASON0));
    moreOptionsButton = new MenuButton(static_cast<float>(w / 2 - 148), static_cast<float>(-h / 2 + 50), 0.0f,
                                       qelText(Language::HIGHSCOREOPTIONSDOTS), "");
    OptionsPage::addCloseButton(this, Language::OK);
    add(moreOptionsButton);
}

ContextHighScores::~ContextHighScores() {}

void ContextHighScores::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    // Shifts the sine from -1..1 to 0..1 so that it can serve as a blend factor. One full pulse
    // lasts 2 * pi / 16, about 0.39 units of time.
    const double t = 0.5 + 0.5 * std::sin(16.0 * time);
    pulseColour = lerpColor(PULSE_LOW, PULSE_HIGH, static_cast<float>(t));
    if (moreOptionsButton->wasPressed())
        global->push(new ContextHighScoresOptions());
}

ContextHighScores::Row ContextHighScores::describeRow(int i) const {
    // The selector keeps the season in range; a value from elsewhere shows the first page.
    const int page = season >= 0 && season <= 3 ? season : 0;
    // Entries lie season after season, eight to each: row 2 of page 3 is entry 8 * 3 + 2 = 26,
    // shown as level 27.
    const int e = 8 * page + i;
    const HighScoreEntry& entry = global->hst.highScores[e];
    Row row;
    // A newestScore of -1, set when the table is cleared, equals no index, so no row pulses.
    // Otherwise row i blends i/8 of the way to the next colour: row 4 is halfway and row 7 stops
    // at 0.875. Page 3 reads colour 4, which is why five colours serve four seasons.
    row.colour = e == global->profileData.newestScore
                     ? pulseColour
                     : lerpColor(SEASON_COLOURS[page], SEASON_COLOURS[page + 1], static_cast<float>(i) * 0.125f);
    row.level = formatString("%d", e + 1);
    // The scan stops after NAME_SIZE - 1 characters even if the stored name has no terminating
    // zero.
    const size_t nameLength = strnlen(entry.name, HighScoreEntry::NAME_SIZE - 1);
    row.name = nameLength ? UString(entry.name, nameLength) : UString("...");
    row.points = Global::formatNumber(entry.points);
    row.time = Global::formatTime(entry.time);
    row.percentage = Global::formatPercent(entry.rating);
    return row;
}

void ContextHighScores::renderContents() {
    Context::renderContents();
    // Column headings above the rows, over the columns they name (the level numbers need none).
    FontQuad* headings = findResource<FontQuad>("fontSmallOutline");
    const UColor headingColour(255, 255, 255, 255);
    const float headingY = 110.0f + HEADING_GAP;
    headings->drawAt(-290.0f, headingY, 0.0f, headingColour, FONT_LEFT | FONT_BOTTOM, qelText(Language::PLAYERS));
    headings->drawAt(100.0f, headingY, 0.0f, headingColour, FONT_RIGHT | FONT_BOTTOM, qelText(Language::STATSSCORE));
    headings->drawAt(200.0f, headingY, 0.0f, headingColour, FONT_RIGHT | FONT_BOTTOM, qelText(Language::STATSTIME));
    headings->drawAt(300.0f, headingY, 0.0f, headingColour, FONT_RIGHT | FONT_BOTTOM, qelText(Language::STATSTOTAL));
    FontQuad* font = findResource<FontQuad>("fontMediumOutline");
    for (int i = 0; i < 8; ++i) {
        const Row row = describeRow(i);
        // Rows are 30 apart, from y = 110 down to 110 - 210 = -100. Level numbers end at x = -300
        // and names start at -290, which keeps a gap of 10 whatever their lengths.
        const float y = static_cast<float>(110 - 30 * i);
        font->drawAt(-300.0f, y, 0.0f, row.colour, FONT_RIGHT, row.level);
        font->drawAt(-290.0f, y, 0.0f, row.colour, FONT_LEFT, row.name);
        font->drawAt(100.0f, y, 0.0f, row.colour, FONT_RIGHT, row.points);
        font->drawAt(200.0f, y, 0.0f, row.colour, FONT_RIGHT, row.time);
        font->drawAt(300.0f, y, 0.0f, row.colour, FONT_RIGHT, row.percentage);
    }
}
