#pragma once
// The source file that keeps every level's route (tools/levelgen/Routes.cpp), as u3_playroute
// --record-all writes it: one entry a level, its presses broken into string pieces that keep the
// lines within the project's width.
#include <string>
#include <vector>

#include "LevelDescriptions.h"

namespace playroute {

// The text of the file for the routes, in their order.
std::string routesSource(const std::vector<std::pair<std::string, std::string>>& routes);

// Writes the text to the file; false, with the reason in error, when it cannot.
bool writeRoutes(const std::string& path, const std::string& text, std::string& error);

} // namespace playroute
