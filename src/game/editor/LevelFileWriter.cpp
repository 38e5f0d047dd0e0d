/*
 * Saves a server's state in two steps: writeTemporary serializes it into a packet and puts the
 * packet's bytes into the temporary file, and write then renames that file over the target. Both
 * give the reason for a failure in the error string and leave the string alone on success.
 */
#include "game/editor/LevelFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "net/Server.h"
#include "object/Packet.h"

bool LevelFileWriter::writeTemporary(Server* server, const std::string& path, std::string& error) {
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    if (!state || state->failed()) {
        error = "the level's state could not be written" + (state ? ": " + std::string(state->failure().c_str()) : "");
        return false;
    }
    const std::string temporary = temporaryPath(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            // Whatever stands at the temporary name is not ours to remove.
            error = "could not create " + temporary;
            return false;
        }
        out.write(reinterpret_cast<const char*>(state->start), state->length);
        // Flushing here brings a late write error, such as a full disk, to the check below instead
        // of losing it when the stream closes.
        out.flush();
        if (!out) {
            error = "could not write " + temporary;
            // Closed before the removal, since some platforms refuse to delete an open file.
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    return true;
}

bool LevelFileWriter::write(Server* server, const std::string& path, std::string& error) {
    if (!writeTemporary(server, path, error))
        return false;
    const std::string temporary = temporaryPath(path);
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        error = "could not move " + temporary + " to " + path + ": " + failure.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
