#pragma once
// One textured rectangle: a region of a texture given as a pixel rectangle and as texture
// coordinates.
#include "engine/ImageRect.h"
#include "render/Skin.h"

class Texture;

class Quad : public Skin {
    U3_DECLARE_CLASS()
public:
    Quad();
    ~Quad() override;

    void draw(Renderable* r) override;
    // Size from the texture coordinates and the texture's size.
    virtual void updateSize();
    // Sets the size and rewrites the four vertices as a triangle strip.
    void setSize(float w, float h);
    // The texture coordinates of pixelRect in the texture (Texture::pixelToUV).
    void setUVFromPixelRect(const Texture* texture);

    Texture* pTexture = nullptr;
    float uvLeft = 0.0f;
    float uvTop = 0.0f;
    float uvRight = 1.0f;
    float uvBottom = 1.0f;
    ImageRect pixelRect;
};
