#pragma once
// The loaded resources the menus draw and play, found by name in the resource manager. Each
// must exist: a missing one ends the program through the resource manager's required lookup.
class FontQuad;
class Quad;
class Sound;
class Texture;

FontQuad* findMenuFont(const char* name);
Sound* findMenuSound(const char* name);
Texture* findMenuTexture(const char* name);
// A skin resource ("texture:frame") that is a plain quad, as nine-slice frames need; a skin of
// another kind is fatal too.
Quad* findMenuQuad(const char* name);
// Frame `frame` of a texture as a plain quad, under the same rule.
Quad* menuTextureFrame(Texture* texture, const char* textureName, int frame);
