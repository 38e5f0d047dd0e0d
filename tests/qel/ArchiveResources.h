#pragma once
// Every entry of the mounted archives made into its resource and registered with the engine's
// resource manager the way the game's loader registers its own: each image a texture under
// its path, with its skins under the path, ":" and the skin's index; the glyph sheets with the
// texture flags of their fonts, and the six fonts under their names; each sound, and below
// "./sfx/music/" each music stream, under its path. A skin table is read by the texture of its
// image. Everything made is deleted with the object.
#include <map>
#include <string>
#include <vector>

class FontQuad;
class QelBase;
class Texture;

namespace u3test {

class ArchiveResources {
public:
    ArchiveResources();
    ~ArchiveResources();
    ArchiveResources(const ArchiveResources&) = delete;
    ArchiveResources& operator=(const ArchiveResources&) = delete;

    std::map<std::string, Texture*> textures; // by resource name (the image's path)
    std::map<std::string, FontQuad*> fonts; // by font name
    std::vector<std::string> sounds;
    std::vector<std::string> music;
    std::vector<std::string> skinTables; // read by the texture of their image
    std::vector<std::string> unknown; // archive entries that are no resource of a known kind
    std::vector<std::string> archives; // the mounted archives themselves
    int namesRegistered = 0;

private:
    void registerResource(const std::string& name, QelBase* object);
    // The texture under the name and each of its skins under "name:index".
    void registerResourceFrames(const std::string& name, Texture* texture);
    QelBase* owner;
};

} // namespace u3test
