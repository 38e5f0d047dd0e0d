#pragma once
// Sees every vertex-buffer draw before it happens, with or without a graphics device: the
// buffer, the texture, the primitive type and the vertex range. The program sets none; a test
// that checks what is drawn sets its own and puts the previous one back. While none is set,
// draws are seen by nobody.
#include "engine/Registered.h"

class Texture;
class VertexBuffer;

class DrawnVertices : public Registered<DrawnVertices> {
public:
    virtual void drawn(const VertexBuffer& buffer, Texture* texture, int type, int first, int count) = 0;

protected:
    ~DrawnVertices() = default;
};
