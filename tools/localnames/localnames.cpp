// u3_localnames <targets file> [<source folder>]: fails when two source files of one target
// define the same file-local name (FileLocalNames.h), naming both files and the line of each
// definition. The build compiles a library's or test program's sources several files at a time
// as one, so such a pair breaks the build, or makes one file call the other's function, as soon
// as a batch holds both: whichever files the batches hold, no name may repeat (in the tools,
// which are not batched, either, so that any target can be).
//
// The targets file has a line per target: its name, its source folder and its sources (";"
// between them), a tab between the three; a relative folder is taken from the file's own
// folder, a relative source from the target's folder. The build writes one with every target
// (cmake/U3.cmake). Given a source folder, only the sources in it are read (not those the build
// generates) and they are named relative to it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileLocalNames.h"

namespace fs = std::filesystem;

namespace {

struct Target {
    std::string name;
    std::vector<fs::path> sources;
};

bool isSource(const fs::path& path) {
    const std::string e = path.extension().string();
    return e == ".cpp" || e == ".cc" || e == ".cxx" || e == ".c";
}

bool inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

std::vector<Target> readTargets(const fs::path& file, const fs::path& root) {
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::vector<Target> targets;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const size_t a = line.find('\t');
        const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b == std::string::npos)
            throw std::runtime_error(file.string() + ": not a line of a target: " + line);
        Target target{line.substr(0, a), {}};
        const fs::path folder = fs::absolute(file).parent_path() / line.substr(a + 1, b - a - 1);
        std::stringstream sources(line.substr(b + 1));
        std::string source;
        while (std::getline(sources, source, ';')) {
            const fs::path path = folder / source;
            if (!source.empty() && isSource(path) && (root.empty() || inside(path.lexically_normal(), root)))
                target.sources.push_back(path.lexically_normal());
        }
        targets.push_back(std::move(target));
    }
    return targets;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: u3_localnames <targets file> [<source folder>]\n";
        return 2;
    }
    const fs::path root = argc == 3 ? fs::absolute(argv[2]).lexically_normal() : fs::path();
    auto shown = [&](const fs::path& path) {
        return root.empty() ? path.string() : path.lexically_relative(root).string();
    };
    try {
        std::map<fs::path, std::vector<FileLocalNames::Name>> read; // each file once
        // For every repeat, the files and lines that define it, and the targets that hold them.
        std::map<std::string, std::set<std::string>> repeats;
        size_t files = 0;
        const std::vector<Target> targets = readTargets(argv[1], root);
        for (const Target& target : targets) {
            std::map<std::string, std::map<fs::path, int>> definitions;
            for (const fs::path& source : target.sources) {
                auto found = read.find(source);
                if (found == read.end()) {
                    std::ifstream in(source, std::ios::binary);
                    if (!in)
                        throw std::runtime_error("cannot read " + source.string() + " (a source of " + target.name +
                                                 ")");
                    std::stringstream text;
                    text << in.rdbuf();
                    found = read.emplace(source, FileLocalNames(text.str()).names()).first;
                    ++files;
                }
                for (const FileLocalNames::Name& name : found->second)
                    definitions[name.name].emplace(source, name.line);
            }
            for (const auto& [name, where] : definitions) {
                if (where.size() < 2)
                    continue;
                std::string places;
                size_t i = 0;
                for (const auto& [path, line] : where) {
                    places += (i == 0                  ? ""
                               : i + 1 == where.size() ? " and "
                                                       : ", ") +
                              shown(path) + ":" + std::to_string(line);
                    ++i;
                }
                repeats["'" + name + "' is defined in " + places].insert(target.name);
            }
        }
        for (const auto& [repeat, in] : repeats) {
            std::string names;
            for (const std::string& target : in)
                names += (names.empty() ? "" : ", ") + target;
            std::cout << repeat << " (" << names << ")\n";
        }
        if (!repeats.empty()) {
            std::cout << "u3_localnames: " << repeats.size()
                      << (repeats.size() == 1 ? " name repeats" : " names repeat")
                      << " in another source file of its target. The sources of a target are compiled several at "
                         "a time as one: give the name one for its file, or keep a helper that both need once, in "
                         "a header.\n";
            return 1;
        }
        std::cout << "u3_localnames: no file-local name repeats in the " << files << " source files of "
                  << targets.size() << " targets\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "u3_localnames: " << e.what() << "\n";
        return 2;
    }
}
