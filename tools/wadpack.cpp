// Packs loose data files into the game's archives.
//
//   u3_wadpack [--store] <data folder> <list file> <output folder>
//
// The list names the archives and the files that go into each:
//
//   # comment
//   archive BramboXmasdemo.dat
//   ./gfx/testcard.tga          one file, stored under exactly this path
//   ./gfx/                      every file below the folder, as "./gfx/<relative path>"
//   archive BramboXmasdemo.dat.levels
//   ./levels/
//
// Paths are relative to the data folder and are the keys the game asks for, byte for byte.
// Entries are compressed when that saves more than 5% (--store keeps them all uncompressed).
// Every archive named in the list is written, an empty one included.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileManager.h"
#include "engine/FileStream.h"
#include "engine/UString.h"

namespace fs = std::filesystem;

namespace {

struct Archive {
    std::string name;
    std::vector<std::string> paths;
};

int usage() {
    fprintf(stderr, "usage: u3_wadpack [--store] <data folder> <list file> <output folder>\n");
    return 2;
}

// Every regular file below a folder of the data folder, sorted, keyed with the folder's prefix.
std::vector<std::string> expandFolder(const std::string& prefix) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!fs::exists(prefix)) {
        fprintf(stderr, "u3_wadpack: folder '%s' does not exist; nothing packed from it\n", prefix.c_str());
        return files;
    }
    for (fs::recursive_directory_iterator it(prefix, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(prefix + fs::relative(it->path(), prefix).generic_string());
    if (ec) {
        fprintf(stderr, "u3_wadpack: cannot list folder '%s': %s\n", prefix.c_str(), ec.message().c_str());
        exit(1);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool readList(const std::string& listPath, std::vector<Archive>& archives) {
    std::ifstream in(listPath);
    if (!in) {
        fprintf(stderr, "u3_wadpack: cannot read list '%s'\n", listPath.c_str());
        return false;
    }
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        UString line = raw;
        trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.rfind("archive ", 0) == 0) {
            UString name = line.substr(8);
            trim(name);
            if (name.empty() || name.find('/') != std::string::npos) {
                fprintf(stderr, "u3_wadpack: %s:%d: an archive is named by a plain file name\n", listPath.c_str(),
                        lineNumber);
                return false;
            }
            archives.push_back({name, {}});
            continue;
        }
        if (archives.empty()) {
            fprintf(stderr, "u3_wadpack: %s:%d: '%s' comes before any archive line\n", listPath.c_str(), lineNumber,
                    line.c_str());
            return false;
        }
        archives.back().paths.push_back(line);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool compress = true;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--store")
            compress = false;
        else if (a.size() > 1 && a[0] == '-')
            return usage();
        else
            args.push_back(a);
    }
    if (args.size() != 3)
        return usage();

    std::vector<Archive> archives;
    if (!readList(args[1], archives))
        return 1;
    std::error_code ec;
    fs::create_directories(args[2], ec);
    std::string output = fs::absolute(args[2]).lexically_normal().string();
    if (!output.empty() && output.back() == '/')
        output.pop_back();
    fs::current_path(args[0], ec);
    if (ec) {
        fprintf(stderr, "u3_wadpack: cannot enter data folder '%s': %s\n", args[0].c_str(), ec.message().c_str());
        return 1;
    }

    // Creation mode records each file under the archive current when it is first opened;
    // a path listed twice stays in the archive it was first listed for.
    FileManager creator(false, true, compress);
    for (const Archive& archive : archives) {
        creator.useWad(output + "/" + archive.name);
        for (const std::string& path : archive.paths) {
            std::vector<std::string> files = path.back() == '/' ? expandFolder(path) : std::vector<std::string>{path};
            for (const std::string& file : files)
                delete creator.openDisk(file);
        }
    }
    for (const Archive& archive : archives) {
        UString path = output + "/" + archive.name;
        int count = 0;
        for (const auto& entry : creator.directory)
            count += entry.second.wadFile == path;
        creator.saveSubWad(path);
        printf("u3_wadpack: %s: %d files\n", path.c_str(), count);
    }
    return 0;
}
