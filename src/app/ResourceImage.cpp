/*
 * The unique_ptr deletes the image with this object, so nobody else may.
 */
#include "app/ResourceImage.h"

ResourceImage::ResourceImage(MemoryImageFile* ownedImage) : image(ownedImage) {}

ResourceImage::~ResourceImage() {}
