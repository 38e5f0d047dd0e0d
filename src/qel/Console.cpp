#include "qel/Console.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/ConsoleSink.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/UColor.h"
#include "qel/ConsoleCommands.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

using namespace key;

U3_IMPLEMENT_CLASS_NOFACTORY(Console, QelBase)

namespace {
Console* sinkConsole = nullptr;

// The lines of the subsystems below, on the console that was made last.
struct PrintToConsole : ConsoleSink {
    void printLine(const UString& line) override {
        if (sinkConsole)
            sinkConsole->print("%s", line.c_str());
    }
} printToConsole;

// The band behind the console's text: black with a touch of the night sky's blue, letting some
// of the screen below show through; its margin in window pixels round the text.
constexpr UColor CONSOLE_BAND_COLOUR(8, 12, 28, 168);
constexpr int CONSOLE_BAND_MARGIN = 4;

// Dims the window from its bottom-left corner to the window pixel (right, top), counted from the
// window's top-left corner as the debug font counts.
void drawConsoleBand(int right, int top) {
    const QelGraphics* g = qel->graphics;
    const float W = float(g->screenWidth), H = float(g->screenHeight);
    const float FW = float(g->fovWidth), FH = float(g->fovHeight);
    drawFilledRect(-FW / 2.0f, -FH / 2.0f, (float(right) - W / 2.0f) * FW / W, (H / 2.0f - float(top)) * FH / H,
                   CONSOLE_BAND_COLOUR);
}
} // namespace

Console::Console() {
    qelLog("Console", "Starting console...");
    sinkConsole = this;
    ConsoleSink::set(&printToConsole);
}

Console::~Console() {
    if (sinkConsole == this) {
        ConsoleSink::set(nullptr);
        sinkConsole = nullptr;
    }
}

void Console::print(const char* format, ...) {
    UString text;
    va_list args;
    va_start(args, format);
    vformatString(text, format, args);
    va_end(args);
    // The view follows new lines only while it stands on the newest one.
    if (viewIndex == int32_t(lines.size()) - 1)
        ++viewIndex;
    lines.push_back(text);
    if (qel && qel->logger)
        qel->logger->log("> %s", text.c_str());
}

void Console::executeCommand(UString commandLine) {
    const char* line = commandLine.c_str();
    int number = 0;
    double value = 0.0;
    if (commandLine == "error") {
        QEL_ERROR("Error requested.");
    } else if (sscanf(line, "debug %d", &number) == 1) {
        if (qel)
            qel->debugLevel = number;
    } else if (sscanf(line, "fps %lf", &value) == 1) {
        // The number is the frame period in seconds, not a rate.
        if (qel)
            qel->frameLimiter.init(value);
    } else if (sscanf(line, "fontcache %d", &number) == 1) {
        if (qel && qel->graphics)
            qel->graphics->bEnableFontCache = number != 0;
    } else if (sscanf(line, "rel %d", &number) == 1) {
        if (qel)
            qel->bDebugLock = number != 0;
    } else if (commandLine == "crash") {
        QEL_ERROR("Crash requested.");
    } else if (ConsoleCommands* commands = ConsoleCommands::get(); commands && commands->execute(this, commandLine)) {
        // Handled by a higher library.
    } else if (!commandLine.empty()) {
        print("Unknown command: %s", line);
    }
}

bool Console::ownsKeyboard(const QelInput* input) const {
    return bOpen || (input && input->keys[DIK_LSHIFT] && input->keys[DIK_GRAVE]);
}

void Console::tick(double, double) {
    QelInput* input = qel ? qel->input : nullptr;
    if (!input)
        return;
    if (input->keys[DIK_LSHIFT] && input->keys[DIK_GRAVE] && !input->oldKeys[DIK_GRAVE]) {
        bOpen = !bOpen;
        return;
    }
    if (!bOpen)
        return;

    // Every character typed since the last frame, however quickly the keys went up again.
    const UString typed = input->typedText;
    for (char c : typed) {
        if (c == '\r') {
            UString command = inputLine;
            executeCommand(command);
            inputLine = "";
        } else if (c == '\b') {
            if (!inputLine.empty())
                inputLine.pop_back();
        } else {
            inputLine += c;
        }
    }

    // One line per frame while the key is held.
    if (input->keys[DIK_PRIOR] && viewIndex > 0)
        --viewIndex;
    else if (input->keys[DIK_NEXT] && viewIndex < int32_t(lines.size()) - 1)
        ++viewIndex;
}

void Console::render() {
    if (!bOpen || !qel || !qel->debugFont || !qel->graphics)
        return;
    FontGDI* font = qel->debugFont;
    const int H = qel->graphics->screenHeight;
    // The cursor blinks four times a second.
    const bool cursor = static_cast<int64_t>(qel->getFrameTime() * 8.0) % 2 == 0;
    // The newest line at the bottom, older ones above it: the lines shown, newest first.
    std::vector<const UString*> shown;
    for (int32_t i = viewIndex, left = visibleLines; i >= 0 && left >= 0 && i < int32_t(lines.size()); --i, --left)
        shown.push_back(&lines[(size_t)i]);

    // The white letters stand on a dim band, so that they read over the snowy menus as well as
    // over a level. It reaches from the window's left and bottom edges to just past the widest
    // line and above the oldest line shown; the input line counts with its cursor, so that the
    // band keeps still while the cursor blinks.
    int textRight = FontGDI::textWidth(formatString("> %s_", inputLine.c_str()));
    for (const UString* line : shown)
        textRight = std::max(textRight, 8 + FontGDI::textWidth(*line));
    drawConsoleBand(textRight + CONSOLE_BAND_MARGIN, H - 12 - 10 * int(shown.size()) - CONSOLE_BAND_MARGIN);

    font->print(0, H - 12, "> %s%s", inputLine.c_str(), cursor ? "_" : "");
    int y = H - 22;
    for (const UString* line : shown) {
        font->print(8, y, "%s", line->c_str());
        y -= 10;
    }
}
