#pragma once
// The drawings of the game's pictures: one painter per resource of the load list, drawing
// one frame with cairo into a transparent surface of the frame's size.
#include <cairo.h>

#include <string>

// Draws frame `frame` of the resource `name` into a width x height area at the origin of the
// context. Returns false when no painter knows the resource.
bool paintFrame(cairo_t* cr, const std::string& name, int frame, int width, int height);
