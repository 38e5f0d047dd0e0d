#pragma once
// Writes a server's whole state as a level file (a network-and-debug state packet, nothing
// before or after it). The bytes go to "<path>.tmp" first and are flushed; only a complete file
// is renamed into place, so a failed write never leaves half a level where the level was.
#include <string>

class Server;

class LevelFileWriter {
public:
    // False with the reason in error when the state or the file could not be written; the
    // temporary file is removed then and a file already at path is left as it was.
    static bool write(Server* server, const std::string& path, std::string& error);
    // Only the first step: the whole state in "<path>.tmp", flushed, for a caller that moves
    // other files before it renames the temporary file into place. On failure nothing is left
    // at the temporary name.
    static bool writeTemporary(Server* server, const std::string& path, std::string& error);
    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
};
