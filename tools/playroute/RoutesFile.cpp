/*
 * Builds the C++ source text of the routes table, wrapping long routes into adjacent string
 * literals that the compiler joins again, and writes such a text to disk.
 */
#include "RoutesFile.h"

#include <fstream>
#include <sstream>

namespace playroute {

namespace {

// The longest line of the project's sources.
constexpr size_t LINE_WIDTH = 120;

const char* const HEAD =
    R"(// The presses that win each level (Route.h), by the level's name, as "u3_playroute --record-all"
// recorded them from the level's plan (World*.cpp). That command writes this file: to change a
// route, change the level's plan and record again.
#include "LevelDescriptions.h"

namespace levelgen {

const std::vector<RecordedRoute>& recordedRoutes() {
    static const std::vector<RecordedRoute> routes = {
)";

const char* const TAIL = R"(    };
    return routes;
}

} // namespace levelgen
)";

} // namespace

std::string routesSource(const std::vector<std::pair<std::string, std::string>>& routes) {
    std::string text = HEAD;
    for (const auto& [level, presses] : routes) {
        std::istringstream words(presses);
        std::vector<std::string> pieces;
        for (std::string word; words >> word;)
            pieces.push_back(word);
        const std::string first = "        {\"" + level + "\", \"";
        // One space short of the first line's prefix, as the opening quote fills the last column:
        // for "a1" that is 15 spaces and a quote under 16 characters.
        const std::string more(first.size() - 1, ' ');
        std::string line = first;
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The space stays at the end of its piece, so words remain apart once the literals are
            // joined.
            const std::string piece = pieces[i] + (i + 1 < pieces.size() ? " " : "");
            // Room for the closing quote and, on the last line, the entry's end.
            if (line.size() + piece.size() + 3 > LINE_WIDTH && line != first) {
                text += line + "\"\n";
                line = more + "\"";
            }
            line += piece;
        }
        // A route without presses skips the loop and gives an empty string.
        text += line + "\"},\n";
    }
    return text + TAIL;
}

bool writeRoutes(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes the buffer, so the one test below covers opening, writing and flushing.
    file.close();
    if (!file) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace playroute
