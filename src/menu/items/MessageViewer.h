#pragma once
// A small log of text lines in one font: each message is word-wrapped to a width and its lines
// are appended, the oldest lines go beyond a limit, and with a lifetime the whole block fades
// out during the last second after the latest message. Every message is also written to the
// log file. The online screens use it as their status log, the client role as its chat log.
// Owners set the public members directly after construction.
#include <list>

#include "engine/UColor.h"
#include "engine/UString.h"
#include "engine/V3.h"
#include "object/QelBase.h"

class FontQuad;

class MessageViewer : public QelBase {
public:
    MessageViewer();
    ~MessageViewer() override;

    // The font of the lines; the line step becomes minus its height.
    void setFont(FontQuad* font);
    void addMessage(const UString& message);

    // Only the visibility: the viewer has no children.
    void tick(double time, double dt) override;
    void render() override;

    // The wrap width of new messages in world units.
    int32_t maxWidth;
    int32_t maxLines = 10;
    // Where the first line is drawn (the newest with bAlignBottom).
    V3 position = V3(0.0f, 0.0f, 0.0f);
    // From one line to the next; negative, so lines go down.
    float lineStep = 0.0f;
    UColor colour = UColor(255, 255, 255, 255);
    int32_t drawFlags = 4;
    // Seconds the lines stay after the latest message; 0 keeps them for good.
    double lifetime = 0.0;
    bool bAlignBottom = false;
    // Every line but the newest at half brightness.
    bool bDimOlder = false;
    bool bHidden = false;
    FontQuad* font = nullptr;
    // Oldest first.
    std::list<UString> lines;
    // The engine's frame time of the latest message.
    double lastMessageTime = 0.0;
    // 0 to 1, set by the tick.
    float visibility = 0.0f;
};
