#pragma once
// The check of the game's data set against its load list (data/manifest.txt): every file of
// the list in the archive the list names and in no other, each texture's skin table with the
// listed frames and sizes, image formats, and sounds and music that decode at their lengths.
#include <string>
#include <vector>

#include "Manifest.h"

namespace dataset {

struct Archive {
    std::string key; // the list's archive name: main, levels, codepage
    std::string path;
};

// Reads the archives through the engine's file manager (without an engine object; the check
// makes and drops its own file managers) and returns one line per problem found, none when
// the data set matches the list.
std::vector<std::string> check(const manifest::Manifest& list, const std::vector<Archive>& archives);

} // namespace dataset
