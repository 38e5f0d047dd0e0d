#pragma once
// An image registered as a resource (the minimaps): the resource manager and the root object
// hold QelBase objects, and an image is none, so this object owns the image it was given.
#include <memory>

#include "engine/MemoryImageFile.h"
#include "object/QelBase.h"

class ResourceImage : public QelBase {
public:
    explicit ResourceImage(MemoryImageFile* image);
    ~ResourceImage() override;

    std::unique_ptr<MemoryImageFile> image;
};
