#pragma once
// The frames of the menus' nine-slice pictures: each must be a plain quad. The menus find their
// other resources by kind with findResource (object/Resources.h).
class Quad;
class Texture;

// Frame `frame` of a texture as a plain quad; a missing frame or one of another kind is fatal.
Quad* menuTextureFrame(Texture* texture, const char* textureName, int frame);
