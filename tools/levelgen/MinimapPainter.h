#pragma once
// A level's minimap: 256 x 192 pixels over its playing area, the ground filled below its top
// line and the sky left clear, so that the minimap overlay shows the map over its own
// background, with the level's danger areas and mechanisms marked on it. Pixels are given top row
// first, red in the low byte; the picture writer (TgaWriter.h) stores them bottom row first, as
// the file's header says, so the file shows the level the right way up, as the game does.
#include <cstdint>
#include <vector>

#include "LevelDescriptions.h"

namespace levelgen {

constexpr int MINIMAP_WIDTH = 256;
constexpr int MINIMAP_HEIGHT = 192;

// The playing area as the level builder sets it: left, top, right, bottom.
struct Area {
    float left, top, right, bottom;
};

std::vector<uint32_t> paintMinimap(const LevelDescription& level, const Area& area);

} // namespace levelgen
