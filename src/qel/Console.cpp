#include "qel/Console.h"

#include <cstdio>

#include "engine/ConsoleSink.h"
#include "engine/DisplayInfo.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "qel/ConsoleCommands.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"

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
    if (static_cast<int64_t>(qel->getFrameTime() * 8.0) % 2 == 0)
        font->print(0, H - 12, "> %s_", inputLine.c_str());
    else
        font->print(0, H - 12, "> %s", inputLine.c_str());
    // The newest line at the bottom, older ones above it.
    int y = H - 22;
    for (int32_t i = viewIndex, left = visibleLines; i >= 0 && left >= 0 && i < int32_t(lines.size());
         --i, --left, y -= 10)
        font->print(8, y, "%s", lines[(size_t)i].c_str());
}
