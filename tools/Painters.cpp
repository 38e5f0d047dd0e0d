#include "Painters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const double PI = 3.14159265358979;

struct Colour {
    double r, g, b, a = 1.0;
};

Colour hex(uint32_t rgb, double a = 1.0) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}

Colour darker(Colour c, double f = 0.6) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Colour lighter(Colour c, double f = 0.5) {
    return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a};
}

void set(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// A small deterministic random source, so that every build draws the same pictures.
struct Random {
    uint32_t state;
    explicit Random(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    double next() { // 0..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFF) / double(0x1000000);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
};

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Fills the current path with a colour and outlines it with a darker one.
void fillOutline(cairo_t* cr, Colour c, double width = 1.5) {
    set(cr, c);
    cairo_fill_preserve(cr);
    set(cr, darker(c, 0.5));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Fills the current path with a colour and outlines it with another.
void fillAndEdge(cairo_t* cr, Colour c, Colour edge, double width) {
    set(cr, c);
    cairo_fill_preserve(cr);
    set(cr, edge);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillOnly(cairo_t* cr, Colour c) {
    set(cr, c);
    cairo_fill(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Colour c, bool outline = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, s.c_str());
    if (outline) {
        set(cr, darker(c, 0.35));
        cairo_set_line_width(cr, size / 8);
        cairo_stroke_preserve(cr);
    }
    set(cr, c);
    cairo_fill(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 ? inner : outer;
        double a = -PI / 2 + turn + i * PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * cos(a), cy + r * sin(a));
        else
            cairo_line_to(cr, cx + r * cos(a), cy + r * sin(a));
    }
    cairo_close_path(cr);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, Colour c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void verticalGradient(cairo_t* cr, double w, double h, Colour top, Colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

using Painter = std::function<void(cairo_t*, int frame, double w, double h)>;

// ---- GUI -------------------------------------------------------------------------------------

// A nine-slice frame: the border (`border` pixels) carries the edge and corners, the middle is
// plain so that stretching it keeps the look. Frames 0 disabled (grey), 1 normal, 2 focused.
void guiFrame(cairo_t* cr, int frame, double w, double h, double border, Colour base, double radius, bool bevel,
              bool inner = false) {
    Colour c = frame == 0 ? hex(0x9a9a9a) : frame == 2 ? lighter(base, 0.35) : base;
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    set(cr, c);
    cairo_fill(cr);
    if (bevel) {
        Colour hi = lighter(c, 0.6), lo = darker(c, 0.55);
        if (inner)
            std::swap(hi, lo);
        double b = std::max(1.0, border / 2);
        line(cr, radius, b, w - radius, b, hi, b);
        line(cr, b, radius, b, h - radius, hi, b);
        line(cr, radius, h - b, w - radius, h - b, lo, b);
        line(cr, w - b, radius, w - b, h - radius, lo, b);
    }
    roundRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    set(cr, frame == 2 ? hex(0xffd040) : darker(c, 0.4));
    cairo_set_line_width(cr, frame == 2 ? 2.0 : 1.0);
    cairo_stroke(cr);
}

// The group panel, cut as nine slices with borders of `border` pixels: a light rim round an
// inside of a middle tone. On the inside stand the menus' grey captions and names, the panel's
// own caption (centred 30 pixels below the top edge, so the rim above it is narrow, and the
// caption does not stand across the rim's edge) and the white and green texts of the overlays,
// which carry a dark shadow: light enough for the grey ones, dark enough for the white ones,
// over whatever lies behind the panel. The rim is wider below, where the overlays' last line
// stands on it (10 to 24 pixels above the lower edge), and a little wider at the sides than at
// the top, so that the value boxes near a panel's side stay on the inside. Every edge keeps one
// profile along its length and the inside is plain, so that stretching keeps the look; the
// rim's inner edge has square corners within the corner slices. Frame 0 is the panel; 1 and 2
// are a lighter and a warmer one. Opaque hides what lies behind; the other lets a little of it
// through.
void panelFrame(cairo_t* cr, int frame, double w, double h, double border, bool opaque) {
    const Colour rim = frame == 1 ? hex(0xf8efd8) : frame == 2 ? hex(0xffe6a8) : hex(0xf1e2bd);
    const Colour inside = frame == 1 ? hex(0xb4c2d0) : frame == 2 ? hex(0xb8a890) : hex(0xa8b4c2);
    const double rimAlpha = opaque ? 1.0 : 0.96, insideAlpha = opaque ? 1.0 : 0.94;
    const double outer = 12.0;
    // The rim's widths, each within the border.
    const double top = std::min(16.0, border), side = std::min(20.0, border), bottom = std::min(28.0, border);
    roundRect(cr, 1, 1, w - 2, h - 2, outer);
    set(cr, {rim.r, rim.g, rim.b, rimAlpha});
    cairo_fill(cr);
    // A lighter line along the rim, a little in from its outer edge.
    roundRect(cr, 5.5, 5.5, w - 11, h - 11, outer - 5);
    set(cr, {1.0, 1.0, 1.0, 0.55 * rimAlpha});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The inside, replacing the rim there, and its edge.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr, side, top, w - 2 * side, h - top - bottom);
    set(cr, {inside.r, inside.g, inside.b, insideAlpha});
    cairo_fill(cr);
    cairo_restore(cr);
    // A fine shade along the rim's inner edge.
    cairo_rectangle(cr, side - 0.5, top - 0.5, w - 2 * side + 1, h - top - bottom + 1);
    set(cr, {0.45, 0.37, 0.25, rimAlpha});
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    roundRect(cr, 1, 1, w - 2, h - 2, outer);
    set(cr, hex(0x3b2f22));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// The level map's frame, drawn at its own size around the map: a wooden board with a paper
// margin, on which the closing line stands below the map, and a leather-brown well where the
// 256 x 192 map lies (centred 22 units above the frame's centre; the seen places are drawn on it
// half bright and half clear, darker than the well). The recipe page stretches the same picture
// behind its text: white lines with red and blue headings, and only a warm middle tone keeps all
// three readable (on a cool slate the blue headings sank into it).
void minimapFrame(cairo_t* cr, int, double w, double h) {
    roundRect(cr, 1, 1, w - 2, h - 2, 12);
    set(cr, hex(0xb58a55));
    cairo_fill_preserve(cr);
    set(cr, hex(0x4a3420));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundRect(cr, 7, 7, w - 14, h - 14, 8);
    set(cr, hex(0xf4ead2));
    cairo_fill(cr);
    const double mapLeft = w / 2 - 128, mapTop = h / 2 - 22 - 96;
    cairo_rectangle(cr, mapLeft, mapTop, 256, 192);
    set(cr, hex(0x8a7a62));
    cairo_fill_preserve(cr);
    set(cr, hex(0x6a5a42));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A menu item's box, cut with stretched left and right ends: frame 0 the box as it stands, with
// dark text on it; frame 1 its highlight, laid over it while the mouse is on it, dark enough for
// the white text of a hovered item; frame 2 a greyed box. One profile all along its length.
void menuBox(cairo_t* cr, int frame, double w, double h, double radius, Colour normal, Colour highlight) {
    const Colour c = frame == 1 ? highlight : frame == 2 ? hex(0xa8a8a8) : normal;
    roundRect(cr, 1, 1, w - 2, h - 2, radius);
    set(cr, c);
    cairo_fill(cr);
    // Light along the top, shade along the bottom.
    const double inset = std::max(2.0, h / 12);
    line(cr, radius, inset + 1, w - radius, inset + 1, lighter(c, 0.45), inset);
    line(cr, radius, h - inset - 1, w - radius, h - inset - 1, darker(c, 0.8), inset);
    roundRect(cr, 1, 1, w - 2, h - 2, radius);
    set(cr, darker(c, 0.45));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// The bubbles: frame 1 the pig's, frame 2 a creature's and the map's results. Each is a body
// above a tail 16 pixels high in its lower left corner, where the bubble is anchored (the game
// centres the text 8 units above the middle of the whole picture, on the body): stretched as nine
// slices, the tail stays in the corner. The pig's bubble stands up and to the right of the pig,
// so its tail points down to the left; a creature's stands above it, and its tail points down.
// Their texts are small and grey (black at half strength), so the bubbles are plain white, the
// lightest ground there is for them.
void speechBubble(cairo_t* cr, int frame, double w, double h) {
    const Colour paper = hex(0xffffff), ink = hex(0x303030);
    const double body = h - 16;
    const double tipX = frame == 2 ? 18 : 3, baseLeft = frame == 2 ? 10 : 12, baseRight = frame == 2 ? 30 : 30;
    roundRect(cr, 1, 1, w - 2, body - 1, frame == 2 ? 12 : 16);
    fillAndEdge(cr, paper, ink, 2);
    cairo_move_to(cr, baseLeft, body - 2);
    cairo_line_to(cr, tipX, h - 1);
    cairo_line_to(cr, baseRight, body - 2);
    cairo_close_path(cr);
    fillOnly(cr, paper);
    line(cr, baseLeft, body - 1, tipX, h - 1, ink, 2);
    line(cr, tipX, h - 1, baseRight, body - 1, ink, 2);
}

// ---- Creatures and things --------------------------------------------------------------------

const Colour PINK = hex(0xf4a6b8);

// The pig and the piglets are drawn in parts that the game puts together at the body's centre:
// every part but the leg is drawn on a canvas of the body's size (96 x 64, facing right), so
// that the parts line up when their centres meet. The ground is 8 units below the canvas, where
// the legs end.
const Colour PIGLET_PINK = hex(0xf8bccb);

// Scales a w x h frame to the 96 x 64 canvas the parts are designed on.
void pigCanvas(cairo_t* cr, double w, double h) { cairo_scale(cr, w / 96.0, h / 64.0); }

// Body and head without legs or face; the piglet's is rounder, with a bigger head.
void pigTorso(cairo_t* cr, Colour skin, bool piglet) {
    // far ear behind the head
    cairo_move_to(cr, 66, 14);
    cairo_line_to(cr, 64, 1);
    cairo_line_to(cr, 74, 10);
    cairo_close_path(cr);
    fillOutline(cr, darker(skin, 0.8), 1.5);
    if (piglet)
        ellipse(cr, 44, 38, 32, 21);
    else
        ellipse(cr, 42, 36, 36, 23);
    fillOutline(cr, skin, 2);
    ellipse(cr, 74, 27, piglet ? 19 : 17, piglet ? 19 : 17);
    fillOutline(cr, skin, 2);
    // belly shading
    ellipse(cr, 40, 48, 22, 7);
    fillOnly(cr, lighter(skin, 0.35));
}

// The face detail: snout with nostrils and the near ear.
void pigSnoutAndEar(cairo_t* cr, Colour skin) {
    ellipse(cr, 90, 31, 6, 8);
    fillOutline(cr, hex(0xe88aa0), 1.5);
    ellipse(cr, 90, 28, 1.4, 2);
    ellipse(cr, 90, 34, 1.4, 2);
    fillOnly(cr, hex(0x803040));
    cairo_move_to(cr, 70, 12);
    cairo_line_to(cr, 76, -1);
    cairo_line_to(cr, 82, 12);
    cairo_close_path(cr);
    fillOutline(cr, darker(skin, 0.9), 1.5);
    // cheek
    ellipse(cr, 80, 37, 4, 2.5);
    fillOnly(cr, hex(0xf07890, 0.5));
}

// A leg: from the hip (8 above the frame's centre) down to the hoof at 8 below it.
void pigLeg(cairo_t* cr, double w, double h) {
    cairo_scale(cr, w / 16.0, h / 24.0);
    roundRect(cr, 3.5, 2, 9, 16, 4);
    fillOutline(cr, darker(PINK, 0.92), 1.5);
    roundRect(cr, 3.5, 15, 9, 5, 2);
    fillOutline(cr, hex(0x5a3a30), 1);
}

void pigBody(cairo_t* cr, int frame, double w, double h) {
    if (frame == 2) {
        pigLeg(cr, w, h);
        return;
    }
    pigCanvas(cr, w, h);
    if (frame == 0)
        pigTorso(cr, PINK, false);
    else
        pigSnoutAndEar(cr, PINK);
}

// The curly tail at the rump; frames turn it from one side (0) through rest to the other.
void pigTail(cairo_t* cr, int frame, double w, double h) {
    pigCanvas(cr, w, h);
    const double turn = (frame / 4.0 - 0.5) * 1.2;
    cairo_translate(cr, 10, 28);
    cairo_rotate(cr, turn);
    cairo_move_to(cr, 2, 0);
    cairo_curve_to(cr, -6, 1, -10, -7, -5, -10);
    cairo_curve_to(cr, -1, -12, 1, -6, -4, -5);
    cairo_curve_to(cr, -7, -4, -9, -7, -8, -9);
    set(cr, darker(PINK, 0.6));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    set(cr, darker(PINK, 0.95));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// The two eyes on the head; eye frames move the pupils from looking back (0) to ahead (4), lid
// frames close the lids from open (0, nothing drawn) to shut (4).
const double EYE_X[2] = {71, 81};
const double EYE_Y = 21;

void pigEyes(cairo_t* cr, int frame, double w, double h, bool blink) {
    pigCanvas(cr, w, h);
    for (int i = 0; i < 2; ++i) {
        const double cx = EYE_X[i], rx = i ? 4.2 : 4.6, ry = 5.5;
        if (blink) {
            if (frame == 0)
                continue;
            const double closed = frame / 4.0;
            cairo_save(cr);
            cairo_rectangle(cr, cx - rx - 1.5, EYE_Y - ry - 1.5, 2 * rx + 3, (2 * ry + 3) * closed);
            cairo_clip(cr);
            ellipse(cr, cx, EYE_Y, rx + 0.6, ry + 0.6);
            fillOnly(cr, darker(PINK, 0.92));
            cairo_restore(cr);
            const double edge = EYE_Y - ry + 2 * ry * closed;
            line(cr, cx - rx, edge, cx + rx, edge, hex(0x703040), 1.2);
        } else {
            ellipse(cr, cx, EYE_Y, rx, ry);
            fillOutline(cr, hex(0xffffff), 1);
            const double look = (frame / 4.0 - 0.5) * 4.0;
            ellipse(cr, cx + look, EYE_Y + 1, 2.2, 2.8);
            fillOnly(cr, hex(0x202020));
            ellipse(cr, cx + look + 0.8, EYE_Y, 0.7, 0.7);
            fillOnly(cr, hex(0xffffff));
        }
    }
}

// The mouth below the snout: closed smile (0), opening (1, 2), wide open with the tongue (3),
// tongue licking the snout (4).
void pigMouth(cairo_t* cr, int frame, double w, double h) {
    pigCanvas(cr, w, h);
    const double cx = 84, cy = 41;
    if (frame == 0) {
        cairo_arc(cr, cx, cy - 4, 5, 0.2 * PI, 0.8 * PI);
        set(cr, hex(0x702030));
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    }
    const double open = frame == 1 ? 1.8 : frame == 2 ? 3.5 : 4.5;
    ellipse(cr, cx, cy, 4.5, open);
    fillOutline(cr, hex(0x902838), 1.2);
    if (frame >= 3) {
        ellipse(cr, cx + (frame == 4 ? 4 : 0.5), cy + (frame == 4 ? -3 : 2), 2.8, 2.2);
        fillOutline(cr, hex(0xf05a78), 1);
    }
}

// Frame 3 is the piglets' body; frames 0, 1 and 2 are their faces (snout and ear) with what
// tells them apart: a bow (0), a nightcap (1) and a tuft of bristles (2).
void piglet(cairo_t* cr, int frame, double w, double h) {
    pigCanvas(cr, w, h);
    if (frame == 3) {
        pigTorso(cr, PIGLET_PINK, true);
        return;
    }
    pigSnoutAndEar(cr, PIGLET_PINK);
    if (frame == 0) {
        cairo_move_to(cr, 62, 12);
        cairo_line_to(cr, 54, 4);
        cairo_line_to(cr, 54, 18);
        cairo_close_path(cr);
        cairo_move_to(cr, 62, 12);
        cairo_line_to(cr, 70, 4);
        cairo_line_to(cr, 70, 18);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xe03070), 1.2);
        ellipse(cr, 62, 12, 2.5, 2.5);
        fillOutline(cr, hex(0xff5090), 1);
    } else if (frame == 1) {
        cairo_move_to(cr, 60, 14);
        cairo_curve_to(cr, 62, 0, 80, -4, 90, 4);
        cairo_line_to(cr, 84, 12);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x4060d0), 1.2);
        ellipse(cr, 91, 5, 3, 3);
        fillOutline(cr, hex(0xffffff), 1);
    } else {
        for (int i = 0; i < 3; ++i)
            line(cr, 68 + i * 3, 10, 64 + i * 5, 1 + (i % 2) * 2, hex(0x806050), 1.5);
    }
}

// A whole pig standing, from its parts, for pictures that show it.
void wholePig(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 96.0, h / 72.0);
    auto legs = [cr](double a, double b) {
        for (double x : {a, b}) {
            cairo_save(cr);
            cairo_translate(cr, 48 + x - 8, 64 - 12);
            pigLeg(cr, 16, 24);
            cairo_restore(cr);
        }
    };
    auto part = [cr](const std::function<void()>& draw) {
        cairo_save(cr);
        draw();
        cairo_restore(cr);
    };
    legs(-6, 18);
    part([cr] { pigTail(cr, 2, 96, 64); });
    part([cr] { pigTorso(cr, PINK, false); });
    part([cr] { pigEyes(cr, 3, 96, 64, false); });
    part([cr] { pigMouth(cr, 0, 96, 64); });
    part([cr] { pigSnoutAndEar(cr, PINK); });
    legs(-18, 6);
    cairo_restore(cr);
}

// The outline of an apple: rounder below, a dip where the stem grows and a slighter one below.
void appleShape(cairo_t* cr, double w, double h) {
    const double cx = w / 2, top = h * 0.24, bottom = h * 0.95, left = w * 0.08, right = w * 0.92;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top + h * 0.07);
    cairo_curve_to(cr, cx + w * 0.14, top - h * 0.05, right + w * 0.02, top - h * 0.01, right, top + h * 0.3);
    cairo_curve_to(cr, right - w * 0.01, bottom - h * 0.1, cx + w * 0.2, bottom + h * 0.02, cx, bottom - h * 0.04);
    cairo_curve_to(cr, cx - w * 0.2, bottom + h * 0.02, left + w * 0.01, bottom - h * 0.1, left, top + h * 0.3);
    cairo_curve_to(cr, left - w * 0.02, top - h * 0.01, cx - w * 0.14, top - h * 0.05, cx, top + h * 0.07);
    cairo_close_path(cr);
}

// A bite out of the apple at (x, y): its flesh showing round the edge, the rest cut away.
void appleBite(cairo_t* cr, double w, double h, double x, double y, double r, Colour rim) {
    cairo_save(cr);
    appleShape(cr, w, h);
    cairo_clip(cr);
    cairo_arc(cr, x, y, r + 2.2, 0, 2 * PI);
    set(cr, hex(0xf6eec4));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // The cut's edge in the rim's colour, where it crosses the apple.
    cairo_save(cr);
    appleShape(cr, w, h);
    cairo_clip(cr);
    cairo_arc(cr, x, y, r + 0.5, 0, 2 * PI);
    set(cr, rim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The apple by frame: 0 the highlighted one (red, for colour-blind players), 1 the normal one
// (green), 2 eaten by acid, 3 to 5 three bitten ones, 6 muddy, 7 with a worm. A green apple lies
// on grass and under green leaves, so every apple carries what sets it off from them: a dark rim,
// a lit side with a bright highlight and a clearly shaded one, and a leaf darker than the apple.
void apple(cairo_t* cr, int frame, double w, double h) {
    const bool red = frame == 0, acid = frame == 2;
    const Colour base = red ? hex(0xf24a3a) : acid ? hex(0xc0c848) : hex(0xa2e44e);
    const Colour rim = red ? hex(0x300604) : hex(0x102206);
    // The body, lit from the upper left.
    appleShape(cr, w, h);
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.36, h * 0.42, 0, w * 0.44, h * 0.52, w * 0.56);
    const Colour lit = lighter(base, 0.35), shade = darker(base, 0.62);
    cairo_pattern_add_color_stop_rgb(p, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 0.65, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set(cr, rim);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // The highlight.
    cairo_save(cr);
    cairo_translate(cr, w * 0.32, h * 0.44);
    cairo_rotate(cr, -0.5);
    ellipse(cr, 0, 0, w * 0.07, h * 0.12);
    set(cr, {1, 1, 1, 0.9});
    cairo_fill(cr);
    cairo_restore(cr);
    if (acid) {
        // Burnt through in places, the holes rimmed dark, and a few bubbles.
        const double holes[3][3] = {{0.62, 0.58, 0.11}, {0.42, 0.76, 0.08}, {0.7, 0.8, 0.06}};
        for (const auto& hole : holes) {
            cairo_arc(cr, w * hole[0], h * hole[1], w * hole[2], 0, 2 * PI);
            fillAndEdge(cr, hex(0x3a3010), hex(0xe8f060), 1.0);
        }
        for (const auto& b : {std::pair{0.25, 0.2}, std::pair{0.82, 0.3}}) {
            ellipse(cr, w * b.first, h * b.second, 1.8, 1.8);
            fillOutline(cr, hex(0xe8ff70), 0.8);
        }
    }
    if (frame == 3)
        appleBite(cr, w, h, w * 0.95, h * 0.58, w * 0.17, rim);
    if (frame == 4)
        appleBite(cr, w, h, w * 0.06, h * 0.62, w * 0.17, rim);
    if (frame == 5) {
        appleBite(cr, w, h, w * 0.92, h * 0.42, w * 0.15, rim);
        appleBite(cr, w, h, w * 0.1, h * 0.8, w * 0.15, rim);
    }
    if (frame == 6) {
        // Splashes of mud, lighter than the rim.
        cairo_save(cr);
        appleShape(cr, w, h);
        cairo_clip(cr);
        const double splashes[5][3] = {
            {0.3, 0.88, 0.13}, {0.62, 0.9, 0.12}, {0.78, 0.7, 0.08}, {0.47, 0.7, 0.06}, {0.22, 0.66, 0.05}};
        for (const auto& m : splashes) {
            cairo_arc(cr, w * m[0], h * m[1], w * m[2], 0, 2 * PI);
            set(cr, hex(0x9a6a36));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        appleShape(cr, w, h);
        set(cr, rim);
        cairo_set_line_width(cr, 3.0);
        cairo_stroke(cr);
    }
    if (frame == 7) {
        // A worm out of a hole in the side.
        cairo_arc(cr, w * 0.66, h * 0.62, w * 0.06, 0, 2 * PI);
        fillOnly(cr, hex(0x2a1a08));
        cairo_move_to(cr, w * 0.66, h * 0.62);
        cairo_curve_to(cr, w * 0.8, h * 0.5, w * 0.9, h * 0.7, w * 0.98, h * 0.52);
        set(cr, hex(0x6a2a3a));
        cairo_set_line_width(cr, 4.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        set(cr, hex(0xf090b0));
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    // The stem and a leaf, darker than the apple.
    line(cr, w * 0.5, h * 0.3, w * 0.55, h * 0.06, hex(0x3a2210), 2.6);
    cairo_save(cr);
    cairo_translate(cr, w * 0.71, h * 0.12);
    cairo_rotate(cr, -0.35);
    ellipse(cr, 0, 0, w * 0.15, h * 0.065);
    cairo_restore(cr);
    fillAndEdge(cr, hex(0x2e8a22), hex(0x123a0a), 1.0);
}

void sweets(cairo_t* cr, int frame, double w, double h) {
    static const uint32_t colours[8] = {0xe03030, 0x30a0e0, 0xf0c020, 0x40c040, 0xc040c0, 0xf08020, 0xffffff, 0x8040e0};
    Colour c = hex(colours[frame % 8]);
    if (frame < 8) { // wrapped candy
        cairo_move_to(cr, w * 0.3, h / 2);
        cairo_line_to(cr, 1, h * 0.25);
        cairo_line_to(cr, 1, h * 0.75);
        cairo_close_path(cr);
        cairo_move_to(cr, w * 0.7, h / 2);
        cairo_line_to(cr, w - 1, h * 0.25);
        cairo_line_to(cr, w - 1, h * 0.75);
        cairo_close_path(cr);
        fillOutline(cr, lighter(c, 0.3), 1);
        ellipse(cr, w / 2, h / 2, w * 0.25, h * 0.25);
        fillOutline(cr, c, 1);
        line(cr, w * 0.4, h * 0.4, w * 0.5, h * 0.35, lighter(c, 0.7), 1.5);
    } else { // lollipop
        line(cr, w / 2, h * 0.5, w / 2, h - 1, hex(0xf0f0e0), 2);
        cairo_arc(cr, w / 2, h * 0.38, w * 0.33, 0, 2 * PI);
        fillOutline(cr, c, 1);
        cairo_arc(cr, w / 2, h * 0.38, w * 0.18, 0.5, 4.5);
        set(cr, lighter(c, 0.7));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// The bear is put together from its frames, all on one canvas centred on the body, which walks
// 45 above the ground: 0 the body, 1 the near foreleg (drawn in front of the body), 2 the near
// hind leg, 3 and 4 the far hind and fore legs (darker, behind), 5 the head (in front). The game
// hangs each leg's frame at its own hip (the near foreleg 10 behind and 16 above the body's
// centre, the near hind leg 5 ahead and 5 above it, the far legs at the centre) and swings it
// about the frame's centre, so each leg is drawn from the centre (its hip) down to a paw on the
// ground.
void bear(cairo_t* cr, int frame, double w, double h) {
    const Colour fur = hex(0x8a5a30);
    const double cx = w / 2, cy = h / 2;
    // a leg from the hip (the canvas centre) to the paw (dx, dy) from it; only the part from
    // `from` along it is drawn
    auto leg = [&](double dx, double dy, Colour c, double from) {
        const double x0 = cx + dx * from, y0 = cy + dy * from, x1 = cx + dx, y1 = cy + dy - 6;
        line(cr, x0, y0, x1, y1, darker(c, 0.5), 19);
        line(cr, x0, y0, x1, y1, c, 16);
        ellipse(cr, x1 + (dx >= 0 ? 4 : 2), cy + dy - 4, 11, 6);
        fillOutline(cr, darker(c, 0.7), 1.5);
    };
    switch (frame) {
    case 0:
        ellipse(cr, cx - w * 0.36, cy - h * 0.06, 7, 6); // the tail
        fillOutline(cr, darker(fur, 0.85), 1.5);
        ellipse(cr, cx, cy, w * 0.37, h * 0.24);
        fillOutline(cr, fur, 2);
        ellipse(cr, cx + w * 0.12, cy - h * 0.13, w * 0.2, h * 0.1); // the shoulders' hump
        fillOnly(cr, fur);
        ellipse(cr, cx - w * 0.02, cy + h * 0.1, w * 0.24, h * 0.09);
        fillOnly(cr, lighter(fur, 0.25));
        break;
    case 1: leg(14, 61, fur, 0.45); break;
    case 2: leg(-23, 50, fur, 0.0); break;
    case 3: leg(-12, 45, darker(fur, 0.75), 0.0); break;
    case 4: leg(14, 45, darker(fur, 0.75), 0.0); break;
    default: { // the head, looking right
        double hx = cx + w * 0.36, hy = cy - h * 0.12;
        ellipse(cr, hx - w * 0.07, hy - h * 0.12, w * 0.05, w * 0.05);
        ellipse(cr, hx + w * 0.05, hy - h * 0.12, w * 0.05, w * 0.05);
        fillOutline(cr, fur);
        ellipse(cr, hx, hy, w * 0.13, h * 0.12);
        fillOutline(cr, fur, 2);
        ellipse(cr, hx + w * 0.08, hy + h * 0.03, w * 0.07, h * 0.05);
        fillOutline(cr, hex(0xd8b080));
        ellipse(cr, hx + w * 0.14, hy + h * 0.015, 3, 2.5);
        fillOnly(cr, hex(0x202020));
        ellipse(cr, hx + w * 0.02, hy - h * 0.04, 2.5, 2.5);
        fillOnly(cr, hex(0x202020));
        break;
    }
    }
}

// 0 the body with open eyes, 1 the same blinking, 2 one foot alone at the canvas centre (the
// game places the feet below the body's lower edge).
void hedgehog(cairo_t* cr, int frame, double w, double h) {
    if (frame == 2) {
        ellipse(cr, w / 2, h / 2, 5, 3);
        fillOutline(cr, hex(0x3a2818), 1);
        return;
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i <= 20; ++i) {
        double a = PI + i * PI / 20;
        double r = i % 2 ? w * 0.36 : w * 0.46;
        cairo_line_to(cr, w * 0.45 + r * cos(a), h * 0.92 + r * 0.95 * sin(a));
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(0x5a4030));
    cairo_move_to(cr, w * 0.68, h * 0.62);
    cairo_line_to(cr, w * 0.99, h * 0.8);
    cairo_line_to(cr, w * 0.68, h * 0.94);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xc8a078));
    ellipse(cr, w * 0.97, h * 0.79, 2, 2);
    fillOnly(cr, hex(0x101010));
    if (frame == 1)
        line(cr, w * 0.77, h * 0.73, w * 0.84, h * 0.73, hex(0x101010), 1.2);
    else {
        ellipse(cr, w * 0.8, h * 0.73, 1.8, 1.8);
        fillOnly(cr, hex(0x101010));
    }
}

// Four swim frames: the tail sweeps from one side to the other.
void fish(cairo_t* cr, int frame, double w, double h, Colour c) {
    double tail = -4 + frame * 8.0 / 3.0;
    cairo_move_to(cr, w * 0.25, h / 2);
    cairo_line_to(cr, 2, h * 0.15 + tail);
    cairo_line_to(cr, 2, h * 0.85 + tail);
    cairo_close_path(cr);
    fillOutline(cr, darker(c, 0.85));
    ellipse(cr, w * 0.55, h / 2, w * 0.4, h * 0.36);
    fillOutline(cr, c);
    cairo_move_to(cr, w * 0.45, h * 0.16);
    cairo_line_to(cr, w * 0.6, 1);
    cairo_line_to(cr, w * 0.68, h * 0.18);
    fillOutline(cr, darker(c, 0.85), 1);
    ellipse(cr, w * 0.8, h * 0.42, 3, 3);
    fillOutline(cr, hex(0xffffff), 1);
    ellipse(cr, w * 0.81, h * 0.42, 1.4, 1.4);
    fillOnly(cr, hex(0x000000));
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, w * (0.35 + 0.12 * i), h / 2, h * 0.18, -0.9, 0.9);
        set(cr, lighter(c, 0.4));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
}

void rabbit(cairo_t* cr, int frame, double w, double h) {
    // 0 the mound of earth it hides behind, with the dark mouth of the hole. Its origin is its
    // bottom row, which stands on the ground; the game raises the rabbit from 50 below to 45
    // above the origin point, half the frame below that row: up, the rabbit's centre is 21 above
    // the ground and its head and ears show over the mound.
    if (frame == 0) {
        cairo_move_to(cr, 0, h);
        cairo_curve_to(cr, w * 0.1, h * 0.5, w * 0.9, h * 0.5, w, h);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x7a5a38));
        ellipse(cr, w * 0.5, h * 0.74, w * 0.22, h * 0.06);
        fillOnly(cr, hex(0x2a1a0c));
        return;
    }
    Colour fur = hex(0xb8a898);
    // Frames 2 and 3 chew: the head bobs and the ears twitch.
    double lift = frame == 3 ? -3 : 0;
    cairo_translate(cr, 0, lift);
    ellipse(cr, w * 0.4, h * 0.68, w * 0.28, h * 0.22);
    fillOutline(cr, fur);
    ellipse(cr, w * 0.14, h * 0.62, 5, 5);
    fillOutline(cr, hex(0xffffff), 1);
    ellipse(cr, w * 0.68, h * 0.5, w * 0.16, h * 0.15);
    fillOutline(cr, fur);
    double earTilt = frame == 2 ? 0.25 : frame == 3 ? -0.1 : 0;
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.62 + 0.08 * i), h * 0.4);
        cairo_rotate(cr, 0.2 + earTilt - 0.3 * i);
        ellipse(cr, 0, -h * 0.18, w * 0.06, h * 0.2);
        fillOutline(cr, fur);
        ellipse(cr, 0, -h * 0.18, w * 0.03, h * 0.14);
        fillOnly(cr, hex(0xf0b0b8));
        cairo_restore(cr);
    }
    ellipse(cr, w * 0.74, h * 0.47, 2, 2);
    fillOnly(cr, hex(0x101010));
    ellipse(cr, w * 0.83, h * 0.52, 2, 1.5);
    fillOnly(cr, hex(0xe07080));
    if (frame == 2) { // the mouth open mid-chew
        ellipse(cr, w * 0.8, h * 0.58, 2.5, 2);
        fillOnly(cr, hex(0x402020));
    }
}

// 0 wings up, 1 wings down, 2 wings level: the wing beat plays the frames in turn.
void bee(cairo_t* cr, int frame, double w, double h) {
    double lift = frame == 0 ? -0.12 : frame == 1 ? 0.12 : 0.0;
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * (0.45 + 0.12 * i), h * 0.42);
        cairo_rotate(cr, frame == 0 ? -0.5 : frame == 1 ? 0.6 : 0.0);
        ellipse(cr, 0, -h * 0.16 + lift * h, w * 0.14, h * 0.2);
        set(cr, hex(0xdff0ff, 0.8));
        cairo_fill_preserve(cr);
        set(cr, hex(0x8090a0));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    ellipse(cr, w * 0.5, h * 0.58, w * 0.34, h * 0.24);
    fillOutline(cr, hex(0xf8c820));
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, w * (0.28 + 0.14 * i), h * 0.38, w * 0.06, h * 0.42);
        set(cr, hex(0x202020));
        cairo_fill(cr);
    }
    ellipse(cr, w * 0.84, h * 0.55, w * 0.1, h * 0.12);
    fillOnly(cr, hex(0x202020));
    cairo_move_to(cr, w * 0.16, h * 0.58);
    cairo_line_to(cr, 1, h * 0.62);
    set(cr, hex(0x202020));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Seen from the side, facing right: frame 0 resting with both wings closed, folded up together
// over the body; the near wing beats down frame by frame to the last, wide open. Orange wings
// with dark tips and a pale eye.
void butterfly(cairo_t* cr, int frame, double w, double h) {
    const Colour wing = hex(0xf07820), tip = hex(0x3a2010), spot = hex(0xfff0c0);
    const double bx = w * 0.5, by = h * 0.7; // where the wings meet the body
    auto drawWing = [&](double angle, Colour c) {
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, angle);
        // the hind wing, a round lobe behind
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -w * 0.2, -h * 0.06, -w * 0.42, -h * 0.2, -w * 0.36, -h * 0.34);
        cairo_curve_to(cr, -w * 0.22, -h * 0.42, -w * 0.06, -h * 0.3, 0, 0);
        cairo_close_path(cr);
        fillOutline(cr, darker(c, 0.9), 1.2);
        // the fore wing, a broad triangle reaching up and forward
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -w * 0.18, -h * 0.3, -w * 0.2, -h * 0.62, -w * 0.08, -h * 0.68);
        cairo_curve_to(cr, w * 0.1, -h * 0.66, w * 0.3, -h * 0.56, w * 0.34, -h * 0.5);
        cairo_curve_to(cr, w * 0.2, -h * 0.3, w * 0.08, -h * 0.12, 0, 0);
        cairo_close_path(cr);
        fillOutline(cr, c, 1.2);
        cairo_move_to(cr, -w * 0.08, -h * 0.68);
        cairo_curve_to(cr, w * 0.1, -h * 0.66, w * 0.3, -h * 0.56, w * 0.34, -h * 0.5);
        cairo_line_to(cr, w * 0.18, -h * 0.46);
        cairo_curve_to(cr, w * 0.06, -h * 0.52, -w * 0.04, -h * 0.56, -w * 0.08, -h * 0.68);
        cairo_close_path(cr);
        fillOnly(cr, tip);
        ellipse(cr, w * 0.02, -h * 0.36, w * 0.06, h * 0.06);
        fillOutline(cr, spot, 0.8);
        cairo_restore(cr);
    };
    drawWing(-0.15, darker(wing, 0.8)); // the far wing stays up
    ellipse(cr, bx, by + h * 0.04, w * 0.26, h * 0.07); // the body, head to the right
    fillOnly(cr, hex(0x302010));
    line(cr, bx + w * 0.22, by, bx + w * 0.38, by - h * 0.2, hex(0x302010), 1);
    drawWing(frame * 0.75, wing); // the near wing, opening downwards and forwards
}

// Four phases of a wriggle, played forward and back; the head is at the left.
void worm(cairo_t* cr, int frame, double w, double h) {
    double amp = (frame - 1.5) * 2.0;
    cairo_move_to(cr, w * 0.15, h * 0.6);
    cairo_curve_to(cr, w * 0.4, h * 0.6 - amp * 2, w * 0.65, h * 0.6 + amp * 2, w - 3, h * 0.7);
    set(cr, hex(0xe08898));
    cairo_set_line_width(cr, h * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 1; i < 4; ++i)
        line(cr, w * (0.15 + 0.2 * i), h * 0.45, w * (0.15 + 0.2 * i), h * 0.75, hex(0xc06878), 1);
    ellipse(cr, w * 0.13, h * 0.5, 1.5, 1.5);
    fillOnly(cr, hex(0x202020));
}

// Four stretches of the body under the shell, played forward and back.
void snail(cairo_t* cr, int frame, double w, double h) {
    double stretch = frame * 2.0;
    roundRect(cr, 2, h * 0.72, w * 0.8 + stretch - 2, h * 0.24, 5);
    fillOutline(cr, hex(0xb0a070));
    line(cr, w * 0.76 + stretch, h * 0.75, w * 0.81 + stretch, h * 0.4, hex(0x908050), 2);
    line(cr, w * 0.82 + stretch, h * 0.75, w * 0.91 + stretch, h * 0.45, hex(0x908050), 2);
    ellipse(cr, w * 0.4, h * 0.45, w * 0.3, h * 0.38);
    fillOutline(cr, hex(0xb06830), 2);
    cairo_move_to(cr, w * 0.4, h * 0.45);
    for (int i = 0; i < 40; ++i) {
        double a = i * 0.3, r = i * 0.32;
        cairo_line_to(cr, w * 0.4 + r * cos(a), h * 0.45 + r * sin(a) * 0.9);
    }
    set(cr, hex(0x703a18));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The frog is put together on one canvas centred on its mouth: 0 the body sitting below it,
// 1 to 7 heads (1 attacking, 2, 4 and 5 the idle animation, 3 digesting, 6 at rest, 7 alert)
// that turn about the centre, 8 the tongue, a bar across the whole width with its tip at the
// right (the game stretches it from its left end).
void frog(cairo_t* cr, int frame, double w, double h) {
    Colour c = hex(0x50b040);
    double cx = w / 2, cy = h / 2;
    if (frame == 0) {
        ellipse(cr, cx - w * 0.24, h * 0.9, w * 0.18, h * 0.08);
        ellipse(cr, cx + w * 0.24, h * 0.9, w * 0.18, h * 0.08);
        fillOutline(cr, darker(c, 0.85));
        ellipse(cr, cx, h * 0.7, w * 0.36, h * 0.24);
        fillOutline(cr, c, 2);
        ellipse(cr, cx + 2, h * 0.76, w * 0.2, h * 0.12);
        fillOnly(cr, hex(0xd8e8a0));
        return;
    }
    if (frame == 8) {
        roundRect(cr, 0, cy - 2.5, w - 4, 5, 2.5);
        fillOnly(cr, hex(0xe05070));
        ellipse(cr, w - 5, cy, 4.5, 4.5);
        fillOutline(cr, hex(0xe05070), 1);
        return;
    }
    bool fat = frame == 3;
    ellipse(cr, cx + 2, cy - 1, w * (fat ? 0.3 : 0.26), h * (fat ? 0.22 : 0.18));
    fillOutline(cr, c, 2);
    double eyeOpen = frame == 2 ? 0.5 : frame == 5 || frame == 3 ? 0.0 : frame == 7 ? 1.3 : 1.0;
    for (int i = 0; i < 2; ++i) {
        double ex = cx - 3 + i * 11, ey = cy - h * 0.17;
        ellipse(cr, ex, ey, 5.5, 5.5);
        fillOutline(cr, c, 1.2);
        if (eyeOpen > 0) {
            ellipse(cr, ex + 1, ey, 3.5, 3.5 * std::min(eyeOpen, 1.0));
            fillOnly(cr, hex(0xffffff));
            ellipse(cr, ex + 2, ey, 1.6 * eyeOpen, 1.8 * std::min(eyeOpen, 1.0));
            fillOnly(cr, hex(0x101010));
        } else {
            line(cr, ex - 3, ey, ex + 3, ey, hex(0x204020), 1.2);
        }
    }
    if (frame == 1) { // the mouth wide open, the tongue's root inside
        ellipse(cr, cx + 6, cy + 3, 7, 4.5);
        fillOutline(cr, hex(0x802030), 1);
    } else {
        cairo_move_to(cr, cx - 6, cy + 3);
        cairo_curve_to(cr, cx, cy + (fat ? 7 : 5), cx + 8, cy + 5, cx + 12, cy + 1);
        set(cr, hex(0x204020));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    if (frame == 4) { // croak: the throat sac
        ellipse(cr, cx + 3, cy + h * 0.16, w * 0.14, h * 0.1);
        fillOutline(cr, hex(0xf0f0c0), 1);
    }
}

// The house is painted in the game's own units around the house's centre, y up, on a canvas that
// reaches HOUSE_REACH units from it each way, so that the picture lies on the house's collision
// outline: the roof's ridge stands at (-90, 150) with the left eave at (-190, 15) and the long right
// slope reaching down to (185, -15); the pig, inside, sits on a floor 90 below the centre, left of
// the door; the chimney's top lies just under the point (-10, 225) that the smoke rises from.
constexpr double HOUSE_REACH = 208;
constexpr double HOUSE_FLOOR = -92, HOUSE_WALL_LEFT = -168, HOUSE_WALL_RIGHT = 132, HOUSE_WALL_TOP = 28;

// Roof points from the left eave over the ridge to the right eave; the roof is this line and the
// same line 18 lower.
constexpr double HOUSE_ROOF[3][2] = {{-200, 14}, {-90, 160}, {188, -14}};
constexpr double HOUSE_ROOF_THICK = 18;

void houseUnits(cairo_t* cr, double w, double h, double reachDown) {
    cairo_scale(cr, w / (2 * HOUSE_REACH), h / (HOUSE_REACH + reachDown));
    cairo_translate(cr, HOUSE_REACH, HOUSE_REACH);
    cairo_scale(cr, 1, -1);
}

double houseRoofY(double x) {
    const auto& a = x < HOUSE_ROOF[1][0] ? HOUSE_ROOF[0] : HOUSE_ROOF[1];
    const auto& b = x < HOUSE_ROOF[1][0] ? HOUSE_ROOF[1] : HOUSE_ROOF[2];
    return a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]);
}

void houseWindow(cairo_t* cr, double x, double y, double w, double h) {
    roundRect(cr, x - 4, y - 4, w + 8, h + 8, 3);
    fillOutline(cr, hex(0x8a5a30), 1.5);
    roundRect(cr, x, y, w, h, 2);
    fillOutline(cr, hex(0xfff0a0), 1.5);
    line(cr, x + w / 2, y, x + w / 2, y + h, hex(0x8a5a30), 3);
    line(cr, x, y + h / 2, x + w, y + h / 2, hex(0x8a5a30), 3);
}

void house(cairo_t* cr, int frame, double w, double h) {
    // 0 the back (rear wall and floor, drawn behind the pig), 1 the body with an open doorway,
    // 2 the closed door alone, at the doorway's place
    cairo_save(cr);
    houseUnits(cr, w, h, HOUSE_REACH);
    const double doorX = -34, doorW = 68, doorTop = 14;
    if (frame == 0) {
        cairo_rectangle(cr, HOUSE_WALL_LEFT - 24, HOUSE_FLOOR, HOUSE_WALL_RIGHT - HOUSE_WALL_LEFT + 48,
                        HOUSE_WALL_TOP + 10 - HOUSE_FLOOR);
        fillOutline(cr, hex(0x9a7850), 2);
        for (double y = HOUSE_FLOOR + 16; y < HOUSE_WALL_TOP; y += 16)
            line(cr, HOUSE_WALL_LEFT - 24, y, HOUSE_WALL_RIGHT + 24, y, hex(0x7a5838), 1.5);
        cairo_rectangle(cr, HOUSE_WALL_LEFT - 30, HOUSE_FLOOR - 4, HOUSE_WALL_RIGHT - HOUSE_WALL_LEFT + 60, 10);
        fillOutline(cr, hex(0x604028), 1.5);
    } else if (frame == 2) {
        roundRect(cr, doorX + 2, HOUSE_FLOOR + 2, doorW - 4, doorTop - HOUSE_FLOOR - 2, 10);
        fillOutline(cr, hex(0x8a5a30), 2);
        for (double x = doorX + 18; x < doorX + doorW - 8; x += 16)
            line(cr, x, HOUSE_FLOOR + 6, x, doorTop - 8, hex(0x6a4020), 1.5);
        cairo_arc(cr, doorX + doorW - 14, HOUSE_FLOOR + 50, 3.5, 0, 2 * PI);
        fillOnly(cr, hex(0xe0c040));
    } else {
        // Nothing of the walls and gable shows above the roof's top line.
        cairo_save(cr);
        cairo_move_to(cr, HOUSE_ROOF[0][0], HOUSE_FLOOR - 20);
        for (const auto& point : HOUSE_ROOF)
            cairo_line_to(cr, point[0], point[1]);
        cairo_line_to(cr, HOUSE_ROOF[2][0], HOUSE_FLOOR - 20);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The walls, with the doorway cut out of them so that the pig inside shows through it.
        cairo_rectangle(cr, HOUSE_WALL_LEFT, HOUSE_FLOOR, HOUSE_WALL_RIGHT - HOUSE_WALL_LEFT,
                        HOUSE_WALL_TOP - HOUSE_FLOOR);
        cairo_new_sub_path(cr);
        cairo_rectangle(cr, doorX + doorW, HOUSE_FLOOR, -doorW, doorTop - HOUSE_FLOOR);
        fillOutline(cr, hex(0xd8b888), 2);
        for (double y = HOUSE_FLOOR + 15; y < HOUSE_WALL_TOP; y += 15) {
            line(cr, HOUSE_WALL_LEFT + 2, y, doorX - 2, y, hex(0xb89868), 1.5);
            line(cr, doorX + doorW + 2, y, HOUSE_WALL_RIGHT - 2, y, hex(0xb89868), 1.5);
        }
        // A stone footing, half in the ground.
        cairo_rectangle(cr, HOUSE_WALL_LEFT - 4, HOUSE_FLOOR, doorX - HOUSE_WALL_LEFT + 4, 14);
        cairo_rectangle(cr, doorX + doorW, HOUSE_FLOOR, HOUSE_WALL_RIGHT - doorX - doorW + 4, 14);
        fillOutline(cr, hex(0x8a8478), 1.5);
        // The doorway's frame.
        cairo_move_to(cr, doorX - 4, HOUSE_FLOOR);
        cairo_line_to(cr, doorX - 4, doorTop + 4);
        cairo_line_to(cr, doorX + doorW + 4, doorTop + 4);
        cairo_line_to(cr, doorX + doorW + 4, HOUSE_FLOOR);
        set(cr, hex(0x8a5a30));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        houseWindow(cr, -136, -34, 56, 44);
        houseWindow(cr, 52, -34, 52, 44);
        // Above the walls, under the roof: the gable, in the walls' wood.
        cairo_move_to(cr, HOUSE_WALL_LEFT, HOUSE_WALL_TOP);
        cairo_line_to(cr, HOUSE_WALL_LEFT, houseRoofY(HOUSE_WALL_LEFT));
        cairo_line_to(cr, HOUSE_ROOF[1][0], HOUSE_ROOF[1][1]);
        cairo_line_to(cr, HOUSE_WALL_RIGHT, houseRoofY(HOUSE_WALL_RIGHT));
        cairo_line_to(cr, HOUSE_WALL_RIGHT, HOUSE_WALL_TOP);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xc8a878), 1.5);
        for (double x = HOUSE_WALL_LEFT + 16; x < HOUSE_WALL_RIGHT; x += 16)
            line(cr, x, HOUSE_WALL_TOP + 1, x, houseRoofY(x) - HOUSE_ROOF_THICK - 2, hex(0xa88858), 1);
        // A round window in the gable.
        cairo_arc(cr, -90, 80, 18, 0, 2 * PI);
        fillOutline(cr, hex(0x8a5a30), 1.5);
        cairo_arc(cr, -90, 80, 12, 0, 2 * PI);
        fillOutline(cr, hex(0xfff0a0), 1.5);
        cairo_restore(cr);
        // The chimney stands on the right slope; its top is just below where the smoke rises.
        cairo_rectangle(cr, -30, houseRoofY(-30) - 20, 34, 200 - houseRoofY(-30) + 20);
        fillOutline(cr, hex(0x905040), 2);
        for (double y = houseRoofY(-30) + 8; y < 196; y += 14)
            line(cr, -30, y, 4, y, hex(0x703828), 1);
        cairo_rectangle(cr, -36, 194, 46, 10);
        fillOutline(cr, hex(0x905040), 2);
        // The roof: a band along the ridge line, its tiles in rows.
        cairo_move_to(cr, HOUSE_ROOF[0][0], HOUSE_ROOF[0][1]);
        cairo_line_to(cr, HOUSE_ROOF[1][0], HOUSE_ROOF[1][1]);
        cairo_line_to(cr, HOUSE_ROOF[2][0], HOUSE_ROOF[2][1]);
        cairo_line_to(cr, HOUSE_ROOF[2][0] - 6, HOUSE_ROOF[2][1] - HOUSE_ROOF_THICK);
        cairo_line_to(cr, HOUSE_ROOF[1][0], HOUSE_ROOF[1][1] - HOUSE_ROOF_THICK - 6);
        cairo_line_to(cr, HOUSE_ROOF[0][0] + 6, HOUSE_ROOF[0][1] - HOUSE_ROOF_THICK);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xb03828), 2);
        for (int row = 1; row <= 2; ++row) {
            const double down = HOUSE_ROOF_THICK * row / 3.0;
            cairo_move_to(cr, HOUSE_ROOF[0][0] + 2, HOUSE_ROOF[0][1] - down);
            cairo_line_to(cr, HOUSE_ROOF[1][0], HOUSE_ROOF[1][1] - down - 2 * row);
            cairo_line_to(cr, HOUSE_ROOF[2][0] - 2, HOUSE_ROOF[2][1] - down);
            set(cr, hex(0x802818));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        // A post holds up the long eave past the right wall.
        cairo_rectangle(cr, 168, HOUSE_FLOOR, 10, houseRoofY(173) - HOUSE_ROOF_THICK - HOUSE_FLOOR);
        fillOutline(cr, hex(0x8a5a30), 1.5);
    }
    cairo_restore(cr);
}

// The snow on the house's roof in winter. The game draws it over the house with its lower edge
// at the house's centre, so this picture is the upper half of the house's canvas: the snow lies
// along the roof's top line, over its edge and hanging a little down it in a wavy rim, and a cap
// of it lies on the chimney.
void roofSnow(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    houseUnits(cr, w, h, 0);
    const double left = HOUSE_ROOF[0][0] - 4, right = HOUSE_ROOF[2][0] + 4;
    cairo_move_to(cr, left, houseRoofY(left) + 3);
    cairo_line_to(cr, HOUSE_ROOF[1][0], HOUSE_ROOF[1][1] + 7);
    cairo_line_to(cr, right, houseRoofY(right) + 3);
    const int steps = 20;
    for (int i = steps; i >= 0; --i) {
        const double x = left + (right - left) * i / steps;
        cairo_line_to(cr, x, houseRoofY(x) - (i % 2 ? 12 : 6));
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(0xf8f8ff), 1.5);
    roundRect(cr, -39, 200, 52, 9, 4);
    fillOutline(cr, hex(0xf8f8ff), 1.5);
    cairo_restore(cr);
}

// The horse stands facing right on a 160 x 112 canvas centred on the object. The game hangs the
// head at fixed points of the body: its centre 12 right of and 32 above the body's centre when
// it looks right, 66 right of the centre (and mirrored) when it looks left. Both poses meet the
// top of the neck at (39, 44) from the centre: the head picture carries a short piece of neck
// from the face up to that point, 27 right of and 12 above its own centre.
void horseBody(cairo_t* cr, double w, double h) {
    const Colour coat = hex(0x9a6838), dark = hex(0x4a2a14);
    cairo_scale(cr, w / 160.0, h / 112.0);
    for (double x : {40.0, 110.0}) { // far legs, darker, behind the body
        roundRect(cr, x + 6, 72, 10, 36, 4);
        fillOutline(cr, darker(coat, 0.75));
        cairo_rectangle(cr, x + 5, 104, 12, 7);
        fillOnly(cr, hex(0x302010));
    }
    // the tail hangs from the rump
    cairo_move_to(cr, 14, 54);
    cairo_curve_to(cr, 0, 60, 2, 84, 8, 96);
    cairo_curve_to(cr, 12, 84, 12, 68, 20, 60);
    cairo_close_path(cr);
    fillOutline(cr, dark, 1);
    // the neck rises from the shoulders and chest to its crest at the head's joint (about
    // (119, 12) on this canvas)
    cairo_move_to(cr, 92, 56);
    cairo_curve_to(cr, 98, 36, 104, 18, 112, 8);
    cairo_curve_to(cr, 118, 4, 126, 5, 130, 12);
    cairo_curve_to(cr, 132, 30, 134, 52, 132, 74);
    cairo_close_path(cr);
    fillOutline(cr, coat, 2);
    ellipse(cr, 66, 62, 58, 22);
    fillOutline(cr, coat, 2);
    ellipse(cr, 70, 70, 36, 8);
    fillOnly(cr, lighter(coat, 0.2));
    // the shoulder blends the neck into the body
    ellipse(cr, 112, 58, 18, 16);
    fillOnly(cr, coat);
    for (double x : {24.0, 94.0}) { // near legs
        roundRect(cr, x + 6, 70, 11, 38, 4);
        fillOutline(cr, coat);
        cairo_rectangle(cr, x + 5, 104, 13, 7);
        fillOnly(cr, hex(0x302010));
    }
    // the mane: tufts down the back of the neck, from the crest to the withers
    cairo_move_to(cr, 116, 4);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        const double x = 112 - 22 * t, y = 6 + 46 * t;
        cairo_line_to(cr, x - (i % 2 ? 10 : 4), y + 2);
    }
    cairo_line_to(cr, 96, 52);
    cairo_curve_to(cr, 100, 34, 106, 18, 120, 6);
    cairo_close_path(cr);
    fillOutline(cr, dark, 1);
}

// The head turned towards the player, hanging down from its joint (top right) with the mouth at
// the bottom, where the game puts the lick (8 left of and 29 below the centre). 0 blinking,
// 1 at rest, 2 alert: ears up, eyes wide, nostrils open.
void horseHead(cairo_t* cr, int frame, double w, double h) {
    const Colour coat = hex(0x9a6838), dark = hex(0x4a2a14);
    cairo_scale(cr, w / 64.0, h / 64.0);
    // the top of the neck, from behind the face up to the joint at the right edge: no outline
    // where it meets the body's neck
    cairo_move_to(cr, 30, 10);
    cairo_curve_to(cr, 42, 7, 54, 8, 64, 12);
    cairo_line_to(cr, 64, 30);
    cairo_curve_to(cr, 52, 28, 42, 30, 34, 36);
    cairo_close_path(cr);
    set(cr, coat);
    cairo_fill(cr);
    cairo_move_to(cr, 30, 10);
    cairo_curve_to(cr, 42, 7, 54, 8, 64, 12);
    set(cr, dark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    const double earLift = frame == 2 ? -3 : 0;
    for (double x : {18.0, 36.0}) {
        cairo_move_to(cr, x - 5, 16);
        cairo_line_to(cr, x + (x < 30 ? -2 : 2), 2 + earLift);
        cairo_line_to(cr, x + 5, 15);
        cairo_close_path(cr);
        fillOutline(cr, coat, 1.2);
    }
    ellipse(cr, 28, 34, 13, 21);
    fillOutline(cr, coat, 2);
    ellipse(cr, 27, 53, 11, 9);
    fillOutline(cr, hex(0xc8a078), 1.5);
    const double nostril = frame == 2 ? 2.4 : 1.6;
    for (double x : {22.0, 32.0}) {
        ellipse(cr, x, 53, nostril, nostril * 1.3);
        fillOnly(cr, hex(0x3a2010));
    }
    line(cr, 20, 59, 30, 59, hex(0x3a2010), 1.5);
    // the forelock between the ears
    cairo_move_to(cr, 20, 14);
    cairo_curve_to(cr, 26, 10, 32, 12, 36, 15);
    cairo_curve_to(cr, 32, 22, 30, 26, 27, 24);
    cairo_curve_to(cr, 24, 22, 22, 18, 20, 14);
    cairo_close_path(cr);
    fillOnly(cr, dark);
    for (double x : {20.0, 35.0}) {
        if (frame == 0) {
            line(cr, x - 3.5, 30, x + 3.5, 30, hex(0x201008), 1.5);
            continue;
        }
        const double r = frame == 2 ? 4.2 : 3.4;
        ellipse(cr, x, 30, r, r);
        fillOutline(cr, hex(0xffffff), 1);
        ellipse(cr, x + 1, 30.5, r * 0.55, r * 0.6);
        fillOnly(cr, hex(0x201008));
    }
}

// The tongue licking the lips, drawn at the mouth (the frame's centre): out, then further out.
void horseLick(cairo_t* cr, int frame, double w, double h) {
    cairo_scale(cr, w / 32.0, h / 32.0);
    const double reach = frame ? 12 : 7;
    cairo_move_to(cr, 12, 15);
    cairo_curve_to(cr, 14, 17 + reach, 24, 17 + reach, 24, 15);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xe06078), 1.2);
    line(cr, 18, 16, 18, 14 + reach, hex(0xb04058), 1);
}

void umbrella(cairo_t* cr, int frame, double w, double h) {
    line(cr, w / 2, h * 0.2, w / 2, h * 0.9, hex(0x402010), 2.5);
    cairo_arc(cr, w / 2 - 5, h * 0.9, 5, 0, PI);
    set(cr, hex(0x402010));
    cairo_stroke(cr);
    if (frame == 0) { // closed
        cairo_move_to(cr, w / 2, h * 0.1);
        cairo_line_to(cr, w * 0.58, h * 0.7);
        cairo_line_to(cr, w * 0.42, h * 0.7);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x3050c0));
        return;
    }
    cairo_move_to(cr, 2, h * 0.4);
    cairo_curve_to(cr, w * 0.1, 0, w * 0.9, 0, w - 2, h * 0.4);
    for (int i = 4; i > 0; --i)
        cairo_arc_negative(cr, w * (i - 0.5) / 4.0, h * 0.4, w / 8.0 - 0.5, 0, PI);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x3050c0));
    for (int i = 1; i < 4; ++i)
        line(cr, w / 2, h * 0.1, w * i / 4.0, h * 0.38, hex(0x203080), 1);
}

void wingedHat(cairo_t* cr, int frame, double w, double h) {
    double flap = frame ? -0.4 : 0.2;
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, w / 2 + side * w * 0.22, h * 0.5);
        cairo_scale(cr, side, 1);
        cairo_rotate(cr, flap);
        for (int i = 0; i < 3; ++i) {
            ellipse(cr, w * 0.12, -h * 0.1 + i * 5, w * 0.14 - i * 2, 4);
            fillOutline(cr, hex(0xffffff), 1);
        }
        cairo_restore(cr);
    }
    roundRect(cr, w * 0.3, h * 0.25, w * 0.4, h * 0.45, 6);
    fillOutline(cr, hex(0xd0a020));
    ellipse(cr, w / 2, h * 0.72, w * 0.3, h * 0.08);
    fillOutline(cr, hex(0xd0a020));
    cairo_rectangle(cr, w * 0.3, h * 0.52, w * 0.4, h * 0.08);
    fillOnly(cr, hex(0x8a3020));
}

// A basket in two parts that the game draws around the apples it holds: frame 0 its back (the
// handle and the dark inside of its mouth), frame 1 its front (the woven wall and the mouth's
// near rim), which hides the lower half of an apple lying in the mouth. Neither shows an apple:
// the basket draws the apples it really holds between the two. The wall stands on the ground at
// `bottom` (the basket's resting point, in the picture's pixels from its top) with its rim at
// `rim`.
void basket(cairo_t* cr, int frame, double w, double h, Colour c, double bottom, double rim) {
    const double left = w * 0.1, right = w * 0.9, mouth = (bottom - rim) * 0.22;
    if (frame == 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2, rim, (right - left) * 0.42, PI, 2 * PI);
        set(cr, darker(c, 0.55));
        cairo_set_line_width(cr, 4.5);
        cairo_stroke_preserve(cr);
        set(cr, c);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        ellipse(cr, w / 2, rim, (right - left) / 2, mouth);
        fillOutline(cr, darker(c, 0.4), 1.5);
        return;
    }
    const double inset = (right - left) * 0.08;
    cairo_move_to(cr, left, rim);
    cairo_line_to(cr, right, rim);
    cairo_line_to(cr, right - inset, bottom);
    cairo_line_to(cr, left + inset, bottom);
    cairo_close_path(cr);
    fillOutline(cr, c, 2);
    const int bands = 3;
    for (int i = 1; i <= bands; ++i) { // the weave: bands across, and stakes between them
        const double y = rim + (bottom - rim) * i / (bands + 1.0), in = inset * (y - rim) / (bottom - rim);
        line(cr, left + in + 1, y, right - in - 1, y, darker(c, 0.7), 1.5);
    }
    for (int i = 1; i < 6; ++i) {
        const double x = left + (right - left) * i / 6.0;
        line(cr, x, rim + 2, x + (w / 2 - x) * inset / (right - left) * 2, bottom - 2, darker(c, 0.8), 1);
    }
    // The near half of the mouth's rim, a thick wicker edge.
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, rim);
    cairo_scale(cr, (right - left) / 2, mouth);
    cairo_arc(cr, 0, 0, 1, 0, PI);
    cairo_restore(cr);
    set(cr, darker(c, 0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    set(cr, lighter(c, 0.2));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// ---- Scenery ---------------------------------------------------------------------------------

// A bare branch from (x, y) at the angle (radians, 0 straight up) and length, forking twice
// into thinner twigs; in winter each carries a line of snow along its upper side.
void bareBranch(cairo_t* cr, Random& random, double x, double y, double angle, double length, double width, int depth,
                bool snow) {
    const double x1 = x + sin(angle) * length, y1 = y - cos(angle) * length;
    line(cr, x, y, x1, y1, hex(0x5a3a24), width);
    if (snow && std::fabs(angle) > 0.35)
        line(cr, x, y - width * 0.5, x1, y1 - width * 0.5, hex(0xf4f8ff), std::max(1.2, width * 0.55));
    if (depth == 0)
        return;
    for (int side = -1; side <= 1; side += 2)
        bareBranch(cr, random, x1, y1, angle + side * random.range(0.3, 0.6), length * random.range(0.55, 0.72),
                   std::max(1.0, width * 0.6), depth - 1, snow);
}

// A tree of the season: 0 spring and summer, 2 autumn, 3 winter. Kind 0 and 2 are leafy (green
// crowns, orange and red ones in autumn, bare branches under snow in winter), 1 and 3 firs
// (evergreen, snow on every tier in winter). Apples may hang in the crown, the upper half of the
// picture.
void tree(cairo_t* cr, int frame, double w, double h, int kind, int season = 0) {
    static const uint32_t summer[3] = {0x3a9a3a, 0x5ab040, 0x2a7a4a};
    static const uint32_t autumn[3] = {0xd8862a, 0xe0a030, 0xb8482a};
    const bool leafy = kind % 2 == 0;
    Colour leaves = hex((season == 2 && leafy ? autumn : summer)[kind % 3]);
    double sway = frame ? w * 0.06 : 0;
    if (leafy && season == 3) { // bare for the winter: a trunk forking into branches
        cairo_move_to(cr, w * 0.43, h);
        cairo_line_to(cr, w * 0.47, h * 0.42);
        cairo_line_to(cr, w * 0.53, h * 0.42);
        cairo_line_to(cr, w * 0.57, h);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x6a4830));
        Random random(kind + 41);
        const double spread[5] = {-0.95, -0.5, 0.0, 0.45, 0.9};
        for (int i = 0; i < 5; ++i)
            bareBranch(cr, random, w * 0.5 + sway * 0.5, h * (0.44 + 0.04 * std::fabs(spread[i])), spread[i] + sway / w,
                       h * (spread[i] == 0.0 ? 0.2 : 0.17), 4.0, 2, true);
        return;
    }
    roundRect(cr, w * 0.44, h * 0.5, w * 0.12, h * 0.5, 3);
    fillOutline(cr, hex(0x7a5030));
    if (leafy) { // leafy crown
        ellipse(cr, w * 0.5 + sway, h * 0.32, w * 0.42, h * 0.26);
        fillOutline(cr, leaves, 2);
        ellipse(cr, w * 0.35 + sway, h * 0.38, w * 0.22, h * 0.16);
        ellipse(cr, w * 0.65 + sway, h * 0.24, w * 0.2, h * 0.13);
        fillOnly(cr, lighter(leaves, 0.2));
        if (season == 2) { // the turning leaves: dabs of yellow and red across the crown
            static const uint32_t dabs[3] = {0xf0c040, 0xc83a20, 0xe8a030};
            Random random(kind + 17);
            for (int i = 0; i < 26; ++i) {
                const double a = random.range(0, 2 * PI), r = std::sqrt(random.next()) * 0.85;
                ellipse(cr, w * 0.5 + sway + cos(a) * r * w * 0.4, h * 0.32 + sin(a) * r * h * 0.24, 3.2, 2.4);
                fillOnly(cr, hex(dabs[i % 3], 0.9));
            }
        }
    } else { // fir
        for (int i = 0; i < 3; ++i) {
            double top = h * (0.05 + 0.18 * i), bottom = h * (0.35 + 0.2 * i), half = w * (0.25 + 0.1 * i);
            cairo_move_to(cr, w / 2 + sway * (1 - i * 0.3), top);
            cairo_line_to(cr, w / 2 + half, bottom);
            cairo_line_to(cr, w / 2 - half, bottom);
            cairo_close_path(cr);
            fillOutline(cr, season == 3 ? darker(leaves, 0.75) : leaves, 1.5);
            if (season == 3) { // snow lying on the tier's upper slopes
                const double tip = w / 2 + sway * (1 - i * 0.3);
                cairo_move_to(cr, tip, top);
                cairo_line_to(cr, tip + half * 0.8, top + (bottom - top) * 0.8);
                cairo_curve_to(cr, tip + half * 0.45, top + (bottom - top) * 0.62, tip + half * 0.2,
                               top + (bottom - top) * 0.78, tip, top + (bottom - top) * 0.6);
                cairo_curve_to(cr, tip - half * 0.2, top + (bottom - top) * 0.78, tip - half * 0.45,
                               top + (bottom - top) * 0.62, tip - half * 0.8, top + (bottom - top) * 0.8);
                cairo_close_path(cr);
                fillOutline(cr, hex(0xf4f8ff), 1);
            }
        }
    }
}

// The crest of a hill layer, y from the top of the picture. The level's background stacks the
// layers a few tens of units apart, so each crest keeps to a band: the far layer (0) high in its
// picture, rising above the middle one, and the middle and near layer (1) low enough that the near
// copy always covers the lower edge of the middle one.
double hillCrest(double x, double w, double h, int layer) {
    double t = x / w * 2 * PI;
    if (layer)
        return h * 0.4 - h * 0.07 * sin(t * 2 + 1) - h * 0.03 * sin(t * 3 + 1.3);
    return h * 0.25 - h * 0.1 * sin(t) - h * 0.05 * sin(t * 3);
}

// The layers repeat side by side, so the crest meets itself at the picture's two ends. The
// picture's last row stays clear like its first: a filtered draw samples beyond the top row into
// the bottom one (textures repeat), and an opaque bottom row would draw a thin line of hill
// across the sky at the top of every tile.
void hills(cairo_t* cr, double w, double h, int layer, int season) {
    static const uint32_t colours[4][2] = {
        {0x6ab04c, 0x8ac860}, {0x5a9a3a, 0x7ab850}, {0xb07a30, 0xc89a48}, {0xe8eef8, 0xc8d4e8}};
    Colour c = hex(colours[season][layer]);
    cairo_rectangle(cr, 0, 0, w, h - 1);
    cairo_clip(cr);
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= (int)w; x += 4)
        cairo_line_to(cr, x, hillCrest(x, w, h, layer));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    set(cr, c);
    cairo_fill(cr);
    // a few trees or bumps on the crest
    Random random(layer * 7 + season);
    for (int i = 0; i < 9; ++i) {
        double x = random.range(10, w - 10);
        // a round bush or tree half sunk into the crest
        ellipse(cr, x, hillCrest(x, w, h, layer) + 3, 9, 8);
        set(cr, darker(c, 0.85));
        cairo_fill(cr);
    }
}

void sky(cairo_t* cr, double w, double h, int season) {
    static const uint32_t tops[4] = {0x4a90e0, 0x2a78d8, 0x8098b8, 0x9ab0d0};
    static const uint32_t bottoms[4] = {0xcfe8ff, 0xbfe0ff, 0xf0d0a0, 0xf0f4ff};
    verticalGradient(cr, w, h, hex(tops[season]), hex(bottoms[season]));
    if (season == 1)
        radialGlow(cr, w * 0.8, h * 0.2, 90, hex(0xfff8c0, 0.9));
    Random random(season + 3);
    for (int i = 0; i < 6; ++i) {
        double x = random.range(0, w), y = random.range(h * 0.08, h * 0.5), s = random.range(20, 45);
        for (int k = 0; k < 4; ++k)
            ellipse(cr, x + k * s * 0.7, y - (k % 2) * s * 0.3, s, s * 0.6);
        set(cr, hex(0xffffff, season == 2 ? 0.6 : 0.85));
        cairo_fill(cr);
    }
}

void ground(cairo_t* cr, double w, double h, uint32_t base, uint32_t speck, int seed, double size) {
    cairo_rectangle(cr, 0, 0, w, h);
    set(cr, hex(base));
    cairo_fill(cr);
    Random random(seed);
    for (int i = 0; i < 160; ++i) {
        double x = random.range(0, w), y = random.range(0, h);
        // wrap so that the tile repeats without a seam
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                ellipse(cr, x + dx * w, y + dy * h, size * random.range(0.5, 1.2), size * random.range(0.4, 0.9));
        set(cr, hex(speck, random.range(0.4, 0.9)));
        cairo_fill(cr);
    }
}

void grassStrip(cairo_t* cr, double w, double h, Colour c, int seed, bool roots) {
    Random random(seed);
    for (int i = 0; i < (int)w; i += 3) {
        double len = random.range(h * 0.3, h * 0.9);
        if (roots)
            line(cr, i, 0, i + random.range(-4, 4), len, c, 1.5);
        else
            line(cr, i, h, i + random.range(-3, 3), h - len, c, 2);
    }
}

// The three ground strips repeat along the terrain: whatever crosses the right edge is drawn
// again at the left, so the tiles meet without a seam.
void earthTile(cairo_t* cr, double w, double h) {
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fade, 0, 0x7a / 255.0, 0x54 / 255.0, 0x34 / 255.0);
    cairo_pattern_add_color_stop_rgb(fade, 1, 0x4a / 255.0, 0x30 / 255.0, 0x1c / 255.0);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    Random random(77);
    for (int i = 0; i < 220; ++i) {
        double x = random.range(0, w), y = random.range(0, h);
        double rx = random.range(1.5, 4.5), ry = random.range(1.0, 3.0);
        for (int dx = -1; dx <= 1; ++dx)
            ellipse(cr, x + dx * w, y, rx, ry);
        set(cr, hex(i % 3 ? 0x3a2414 : 0x9a7454, random.range(0.4, 0.8)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 14; ++i) { // pebbles
        double x = random.range(0, w), y = random.range(h * 0.2, h * 0.95), r = random.range(4, 8);
        for (int dx = -1; dx <= 1; ++dx)
            ellipse(cr, x + dx * w, y, r, r * 0.7);
        fillOutline(cr, hex(0x9a9088), 1);
    }
}

// The outline of a band hanging from the top row of a strip's picture down to a wavy lower edge.
void hangingBand(cairo_t* cr, double w, const std::function<double(double)>& lower) {
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= w; x += 2)
        cairo_line_to(cr, x, lower(x));
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
}

void turfTile(cairo_t* cr, double w, double h) {
    auto edge = [w, h](double x) {
        return h * 0.5 + h * 0.1 * sin(2 * PI * 3 * x / w) + h * 0.06 * sin(2 * PI * 11 * x / w + 1.0);
    };
    hangingBand(cr, w, edge);
    set(cr, hex(0x4a9a38));
    cairo_fill(cr);
    Random random(5);
    for (int i = 0; i < 260; ++i) { // lighter blades in the turf
        double x = random.range(0, w), y = random.range(0, edge(x) - 4);
        for (int dx = -1; dx <= 1; ++dx)
            line(cr, x + dx * w, y + 6, x + dx * w + random.range(-2, 2), y, hex(0x6ab848), 1.5);
    }
    for (double x = 0; x < w; x += 3) { // a ragged dark fringe along the lower edge
        double y = edge(x), len = random.range(3, 9);
        line(cr, x, y - 3, x + random.range(-2, 2), y + len, hex(0x2f6a22), 2);
    }
}

void tuftTile(cairo_t* cr, double w, double h) {
    Random random(31);
    static const uint32_t greens[3] = {0x58a838, 0x3e8a2a, 0x7ac050};
    for (double x = 0; x < w; x += random.range(1.5, 3.5)) {
        // tufts: taller blades in clumps
        double clump = 0.5 + 0.5 * sin(2 * PI * 16 * x / w);
        double top = h * (1.0 - random.range(0.25, 0.55 + 0.45 * clump));
        double lean = random.range(-5, 5);
        for (int dx = -1; dx <= 1; ++dx)
            line(cr, x + dx * w, h, x + dx * w + lean, top, hex(greens[(int)random.range(0, 2.99)]), 2);
    }
}

void flower(cairo_t* cr, int frame, double w, double h, bool second) {
    static const uint32_t petals[4] = {0xf04060, 0xf0e040, 0x8060f0, 0xffffff};
    Colour p = hex(petals[(frame + (second ? 2 : 0)) % 4]);
    line(cr, w / 2, h, w / 2, h * 0.4, hex(0x40a030), 2);
    ellipse(cr, w * 0.35, h * 0.75, 4, 2);
    fillOnly(cr, hex(0x40a030));
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * PI / 5;
        ellipse(cr, w / 2 + cos(a) * w * 0.15, h * 0.35 + sin(a) * w * 0.15, w * 0.12, w * 0.12);
    }
    fillOutline(cr, p, 1);
    ellipse(cr, w / 2, h * 0.35, w * 0.08, w * 0.08);
    fillOnly(cr, hex(0xf0a020));
}

void stone(cairo_t* cr, int frame, double w, double h, uint32_t colour) {
    Random random(frame + 11);
    cairo_new_sub_path(cr);
    for (int i = 0; i < 9; ++i) {
        double a = PI + i * PI / 8;
        double r = random.range(0.8, 1.0);
        cairo_line_to(cr, w / 2 + cos(a) * w * 0.46 * r, h * 0.95 + sin(a) * h * 0.85 * r);
    }
    cairo_close_path(cr);
    fillOutline(cr, hex(colour), 1.5);
    ellipse(cr, w * 0.38, h * 0.45, w * 0.12, h * 0.1);
    fillOnly(cr, lighter(hex(colour), 0.35));
}

void cloud(cairo_t* cr, int frame, double w, double h) {
    Random random(frame + 5);
    for (int k = 0; k < 5; ++k) {
        double x = w * (0.2 + 0.15 * k), y = h * (0.55 - (k % 2) * 0.15 * random.range(0.5, 1.5));
        ellipse(cr, x, y, w * 0.16, h * 0.3);
    }
    set(cr, hex(0xffffff, 0.95));
    cairo_fill(cr);
}

// ---- Seasons, pools, danger areas and mechanisms -----------------------------------------------

// Draws the shape three times, a tile's width apart, so that a strip repeating along the ground
// shows no seam where the tiles meet.
void wrapped(double w, const std::function<void(double)>& draw) {
    for (int dx = -1; dx <= 1; ++dx)
        draw(dx * w);
}

// A fallen leaf, its stalk pointing along the angle.
void fallenLeaf(cairo_t* cr, double x, double y, double size, double angle, Colour c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, -size, 0);
    cairo_curve_to(cr, -size * 0.4, -size * 0.75, size * 0.5, -size * 0.6, size, 0);
    cairo_curve_to(cr, size * 0.5, size * 0.6, -size * 0.4, size * 0.75, -size, 0);
    cairo_close_path(cr);
    fillOutline(cr, c, 0.8);
    line(cr, -size * 0.9, 0, size * 0.8, 0, darker(c, 0.6), 0.8);
    cairo_restore(cr);
}

// The ground's top edge of each season, hanging from the ground's line: the picture's top row
// lies on the line. Spring is the fresh turf; summer a deeper, sunlit green; autumn a faded
// olive strewn with fallen leaves; winter a cap of snow with blue shadows.
void seasonTurf(cairo_t* cr, double w, double h, int season) {
    if (season == 0) {
        turfTile(cr, w, h);
        return;
    }
    auto edge = [w, h, season](double x) {
        const double depth = season == 3 ? 0.42 : 0.5;
        return h * depth + h * 0.08 * sin(2 * PI * 3 * x / w) + h * 0.05 * sin(2 * PI * 13 * x / w + 1.0);
    };
    if (season == 3) {
        // Snow: a soft white cap with a shaded lower edge, lumps and sparkles.
        hangingBand(cr, w, [&](double x) { return edge(x) + 2; });
        set(cr, hex(0x9aaac8));
        cairo_fill(cr);
        hangingBand(cr, w, [&](double x) { return edge(x) - 3; });
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h * 0.5);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 1.0, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 0.6, 0.93, 0.96, 1.0);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.80, 0.86, 0.96);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        Random random(61);
        for (int i = 0; i < 26; ++i) { // blue hollows between the lumps
            double x = random.range(0, w), y = random.range(h * 0.1, edge(x) - 8), r = random.range(8, 18);
            wrapped(w, [&](double dx) { ellipse(cr, x + dx, y, r, r * 0.3); });
            set(cr, hex(0xc8d4ee, 0.7));
            cairo_fill(cr);
        }
        for (int i = 0; i < 90; ++i) { // sparkles
            double x = random.range(0, w), y = random.range(1, edge(x) - 5);
            wrapped(w, [&](double dx) { ellipse(cr, x + dx, y, 1.2, 1.2); });
            set(cr, hex(0xffffff));
            cairo_fill(cr);
        }
        line(cr, 0, 1, w, 1, hex(0xffffff), 2);
        return;
    }
    const Colour grass = season == 1 ? hex(0x3c8c2c) : hex(0x8a8a3c);
    const Colour blade = season == 1 ? hex(0x6ab840) : hex(0xb0a050);
    const Colour fringe = season == 1 ? hex(0x2a6220) : hex(0x5a5020);
    hangingBand(cr, w, edge);
    set(cr, grass);
    cairo_fill(cr);
    Random random(season * 17 + 3);
    for (int i = 0; i < 260; ++i) {
        double x = random.range(0, w), y = random.range(0, edge(x) - 4), lean = random.range(-2, 2);
        wrapped(w, [&](double dx) { line(cr, x + dx, y + 6, x + dx + lean, y, blade, 1.5); });
    }
    for (double x = 0; x < w; x += 3) {
        double y = edge(x), len = random.range(3, 9), lean = random.range(-2, 2);
        line(cr, x, y - 3, x + lean, y + len, fringe, 2);
    }
    if (season == 1) { // clover and a few yellow flowers in the summer grass
        for (int i = 0; i < 30; ++i) {
            double x = random.range(0, w), y = random.range(3, h * 0.3);
            wrapped(w, [&](double dx) { ellipse(cr, x + dx, y, 2.2, 2.2); });
            set(cr, i % 3 ? hex(0x2e7a22) : hex(0xf0d030));
            cairo_fill(cr);
        }
        return;
    }
    static const uint32_t leaves[4] = {0xe07020, 0xc83a20, 0xe8b030, 0x9a5a28};
    for (int i = 0; i < 70; ++i) { // autumn: leaves lying on the grass
        double x = random.range(0, w), y = random.range(1, h * 0.32), a = random.range(-1.2, 1.2);
        double s = random.range(4, 7);
        Colour c = hex(leaves[i % 4]);
        wrapped(w, [&](double dx) { fallenLeaf(cr, x + dx, y, s, a, c); });
    }
}

// What stands on the ground's line in each season, the picture's bottom row on the line:
// spring tufts with small flowers, taller summer grass with buttercups and seed heads, dry
// autumn straw with leaves caught in it, and winter's snow drifts with a few dead stalks.
void seasonTufts(cairo_t* cr, double w, double h, int season) {
    if (season == 3) {
        Random random(71);
        for (int i = 0; i < 16; ++i) {
            double x = random.range(0, w), len = random.range(4, 14);
            wrapped(w,
                    [&](double dx) { line(cr, x + dx, h, x + dx + random.range(-3, 3), h - len, hex(0x8a7a58), 1.2); });
        }
        for (double x = 0; x < w;) { // drifts: low white mounds with a shaded underside
            double r = random.range(10, 26), top = h - random.range(4, 11);
            wrapped(w, [&](double dx) { ellipse(cr, x + dx, h, r, h - top); });
            set(cr, hex(0xd6e0f2));
            cairo_fill(cr);
            wrapped(w, [&](double dx) { ellipse(cr, x + dx - r * 0.15, h - 1, r * 0.85, (h - top) * 0.9); });
            set(cr, hex(0xfbfdff));
            cairo_fill(cr);
            x += r * random.range(1.2, 2.2);
        }
        return;
    }
    if (season == 0) {
        tuftTile(cr, w, h);
        Random random(41);
        static const uint32_t petals[3] = {0xffffff, 0xf8e048, 0xf4a0c0};
        for (int i = 0; i < 22; ++i) { // small flowers among the tufts
            double x = random.range(0, w), y = h * random.range(0.35, 0.7);
            Colour c = hex(petals[i % 3]);
            wrapped(w, [&](double dx) {
                line(cr, x + dx, h, x + dx, y, hex(0x3e8a2a), 1.2);
                for (int k = 0; k < 5; ++k)
                    ellipse(cr, x + dx + cos(k * 2 * PI / 5) * 2.2, y + sin(k * 2 * PI / 5) * 2.2, 1.6, 1.6);
                set(cr, c);
                cairo_fill(cr);
                ellipse(cr, x + dx, y, 1.2, 1.2);
                set(cr, hex(0xf0a020));
                cairo_fill(cr);
            });
        }
        return;
    }
    const uint32_t summer[3] = {0x4a9a30, 0x2e7a22, 0x7ac048};
    const uint32_t autumn[3] = {0xc8a050, 0xa88438, 0xdcc070};
    const uint32_t* greens = season == 1 ? summer : autumn;
    Random random(season * 29 + 5);
    for (double x = 0; x < w; x += random.range(1.5, 3.5)) {
        double clump = 0.5 + 0.5 * sin(2 * PI * 12 * x / w);
        double top = h * (1.0 - random.range(0.3, 0.6 + 0.4 * clump));
        double lean = random.range(-5, 5);
        Colour c = hex(greens[(int)random.range(0, 2.99)]);
        wrapped(w, [&](double dx) { line(cr, x + dx, h, x + dx + lean, top, c, season == 1 ? 2 : 1.5); });
    }
    if (season == 1) {
        for (int i = 0; i < 14; ++i) { // seed heads and buttercups
            double x = random.range(0, w), y = h * random.range(0.1, 0.4);
            bool seed = i % 2;
            wrapped(w, [&](double dx) {
                line(cr, x + dx, h, x + dx + 1, y, hex(0x3a7a28), 1.2);
                ellipse(cr, x + dx + 1, y, seed ? 1.6 : 2.4, seed ? 4 : 2.4);
                set(cr, seed ? hex(0xd8c070) : hex(0xf8d820));
                cairo_fill(cr);
            });
        }
        return;
    }
    static const uint32_t leaves[4] = {0xe07020, 0xc83a20, 0xe8b030, 0x9a5a28};
    for (int i = 0; i < 12; ++i) {
        double x = random.range(0, w), y = h * random.range(0.55, 0.85), a = random.range(-0.8, 0.8);
        Colour c = hex(leaves[i % 4]);
        wrapped(w, [&](double dx) { fallenLeaf(cr, x + dx, y, 4.5, a, c); });
    }
}

// The pools: each liquid is a body, stretched over the pool from its surface down into the
// ground, and a surface band that repeats along the pool and slides slowly; the band's middle
// row is the surface.
struct Liquid {
    uint32_t top, bottom; // the body's colour under the surface and in the depth
    double alpha; // how much of what lies behind shows through
    uint32_t crest, foam; // the surface line and the light on it
};

const Liquid WATER{0x3c98d8, 0x1c4c8c, 0.62, 0xe8f8ff, 0x9ad4f4};
// Mud hides what lies behind it; the level lays a veil of the same body over a pig in it.
const Liquid MUD{0x7a5430, 0x4a3018, 1.0, 0xa8805a, 0x8a6440};
const Liquid ACID{0x8ef03c, 0x3a9a18, 0.82, 0xf0ff9a, 0xc8ff60};

void liquidBody(cairo_t* cr, double w, double h, const Liquid& l, int seed) {
    verticalGradient(cr, w, h, hex(l.top, l.alpha), hex(l.bottom, std::min(1.0, l.alpha + 0.1)));
    // faint streaks of light below the surface, running across so that stretching keeps them
    Random random(seed);
    for (int i = 0; i < 5; ++i) {
        double y = h * random.range(0.12, 0.6);
        line(cr, w * random.range(0.0, 0.3), y, w * random.range(0.6, 1.0), y, hex(l.foam, 0.22), 2);
    }
}

void liquidSurface(cairo_t* cr, double w, double h, const Liquid& l, int seed, bool bubbles) {
    const double s = h / 2;
    // below the line, a band of light fading into the body
    cairo_pattern_t* p = cairo_pattern_create_linear(0, s, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, ((l.foam >> 16) & 255) / 255.0, ((l.foam >> 8) & 255) / 255.0,
                                      (l.foam & 255) / 255.0, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, ((l.top >> 16) & 255) / 255.0, ((l.top >> 8) & 255) / 255.0,
                                      (l.top & 255) / 255.0, 0.0);
    cairo_rectangle(cr, 0, s, w, h - s);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // the surface: small waves, a whole number to a tile so that they meet at its ends
    const double waves = std::max(1.0, std::round(w / 32));
    auto wave = [&](double x) {
        return s - 2.5 * (0.5 + 0.5 * sin(2 * PI * waves * x / w)) - 1.0 * sin(2 * PI * 3 * waves * x / w);
    };
    cairo_move_to(cr, 0, s);
    for (double x = 0; x <= w; x += 1)
        cairo_line_to(cr, x, wave(x));
    cairo_line_to(cr, w, s + 3);
    cairo_line_to(cr, 0, s + 3);
    cairo_close_path(cr);
    set(cr, hex(l.foam, 0.95));
    cairo_fill(cr);
    cairo_move_to(cr, 0, s);
    for (double x = 0; x <= w; x += 1)
        cairo_line_to(cr, x, wave(x));
    set(cr, hex(l.crest));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Random random(seed);
    for (int i = 0; i < static_cast<int>(waves * 1.5); ++i) { // glints or bubbles on and above the surface
        double x = random.range(4, w - 4);
        if (bubbles) {
            double r = random.range(2, 4.5), y = s - random.range(0, 6);
            cairo_arc(cr, x, y, r, 0, 2 * PI);
            set(cr, hex(l.foam, 0.9));
            cairo_fill_preserve(cr);
            set(cr, hex(l.crest));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            ellipse(cr, x - r * 0.35, y - r * 0.35, r * 0.3, r * 0.3);
            fillOnly(cr, hex(0xffffff, 0.9));
        } else {
            double y = s + random.range(3, s - 3);
            line(cr, x - 5, y, x + 5, y, hex(0xffffff, 0.55), 1.2);
        }
    }
}

// Acid gives off fumes above its surface.
void acidFumes(cairo_t* cr, double w, double h) {
    Random random(93);
    const int fumes = std::max(1, static_cast<int>(w / 48));
    for (int i = 0; i < fumes; ++i) {
        double x = w * (i + 0.5) / fumes + random.range(-8, 8);
        cairo_move_to(cr, x, h / 2 - 3);
        cairo_curve_to(cr, x - 6, h * 0.35, x + 6, h * 0.2, x, 1);
        set(cr, hex(0xd8ff90, 0.45));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// The bed of a pool, hanging from the ground's line along its floor and walls: wet sand and
// pebbles, darkest at the top where the liquid lies on it, over silt that reaches deeper than
// any season's turf, so that no grass or snow shows under a pool, and fades into the earth
// below. Pools of mud and acid tint it.
void poolBed(cairo_t* cr, double w, double h) {
    auto lower = [w, h](double x) { return h * 0.8 + h * 0.06 * sin(2 * PI * 3 * x / w + 0.7); };
    hangingBand(cr, w, lower);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.42, 0.36, 0.26, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.26, 0.70, 0.62, 0.45, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.36, 0.46, 0.33, 0.21, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.68, 0.40, 0.28, 0.17, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.86, 0.36, 0.25, 0.15, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Random random(101);
    for (int i = 0; i < 60; ++i) { // specks of the silt
        double x = random.range(0, w), y = random.range(h * 0.34, h * 0.7), r = random.range(1, 2.5);
        wrapped(w, [&](double dx) { ellipse(cr, x + dx, y, r * 1.4, r); });
        set(cr, hex(i % 3 ? 0x3a2414 : 0x8a6a4c, 0.6));
        cairo_fill(cr);
    }
    for (int i = 0; i < 40; ++i) {
        double x = random.range(0, w), y = random.range(3, h * 0.24), r = random.range(1.5, 4);
        const Colour c = hex(i % 3 ? 0x8a8078 : 0xb0a898);
        wrapped(w, [&](double dx) {
            ellipse(cr, x + dx, y, r * 1.3, r);
            fillOutline(cr, c, 0.6);
        });
    }
}

// Ice lying on the ground, hanging from the ground's line like the turf it covers: a glassy
// sheet with a bright top edge, cracks and a soft lower edge.
void iceSheet(cairo_t* cr, double w, double h) {
    auto lower = [w, h](double x) { return h * 0.72 + h * 0.12 * sin(2 * PI * 2 * x / w + 0.5); };
    hangingBand(cr, w, lower);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.55, 0.82, 0.96, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.35, 0.62, 0.88, 0.85);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= w; x += 2)
        cairo_line_to(cr, x, lower(x));
    set(cr, hex(0x2a5a90, 0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    Random random(83);
    for (int i = 0; i < 9; ++i) { // cracks
        double x = random.range(0, w), y = random.range(h * 0.2, h * 0.5);
        wrapped(w, [&](double dx) {
            cairo_move_to(cr, x + dx, y);
            cairo_line_to(cr, x + dx + random.range(-10, 10), y + random.range(4, 9));
            cairo_line_to(cr, x + dx + random.range(-14, 14), y + random.range(8, 14));
            set(cr, hex(0xffffff, 0.8));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        });
    }
    for (int i = 0; i < 8; ++i) { // glints
        double x = random.range(0, w);
        wrapped(w, [&](double dx) { line(cr, x + dx - 7, 4, x + dx + 7, 4, hex(0xffffff, 0.95), 2); });
    }
    line(cr, 0, 1, w, 1, hex(0xffffff), 2);
}

// A hazard on the ground: a tangle of thorny brambles, dark stems with pale hooked thorns,
// standing on the ground's line.
void brambles(cairo_t* cr, double w, double h) {
    Random random(97);
    for (int layer = 0; layer < 2; ++layer) {
        const Colour stem = layer == 0 ? hex(0x3a1820) : hex(0x6a2636);
        for (int i = 0; i < 6; ++i) {
            double x0 = random.range(0, w), x1 = x0 + random.range(-60, 60), top = h * random.range(0.0, 0.35);
            double bend = random.range(-30, 30);
            wrapped(w, [&](double dx) {
                cairo_move_to(cr, x0 + dx, h);
                cairo_curve_to(cr, x0 + dx + bend, top, x1 + dx - bend, top, x1 + dx, h);
                set(cr, stem);
                cairo_set_line_width(cr, 5 - layer);
                cairo_stroke(cr);
                for (int k = 1; k < 6; ++k) { // big pale hooked thorns along the stem
                    double t = k / 6.0, u = 1 - t;
                    double px = u * u * u * (x0 + dx) + 3 * u * u * t * (x0 + dx + bend) +
                                3 * u * t * t * (x1 + dx - bend) + t * t * t * (x1 + dx);
                    double py = u * u * u * h + 3 * u * u * t * top + 3 * u * t * t * top + t * t * t * h;
                    double side = k % 2 ? -1 : 1;
                    cairo_move_to(cr, px - 3, py);
                    cairo_line_to(cr, px + side * 5, py - 9);
                    cairo_line_to(cr, px + 3, py);
                    cairo_close_path(cr);
                    set(cr, hex(0xf4e8cc));
                    cairo_fill_preserve(cr);
                    set(cr, hex(0x5a3a30));
                    cairo_set_line_width(cr, 0.8);
                    cairo_stroke(cr);
                }
            });
        }
    }
    for (int i = 0; i < 6; ++i) { // a few dark red berries
        double x = random.range(0, w), y = h * random.range(0.3, 0.7);
        wrapped(w, [&](double dx) {
            cairo_arc(cr, x + dx, y, 3.5, 0, 2 * PI);
            fillOutline(cr, hex(0xb01828), 1);
        });
    }
}

// Wood with its grain, for the planks and beams of the mechanisms.
void woodBeam(cairo_t* cr, double x, double y, double w, double h, Colour wood) {
    roundRect(cr, x, y, w, h, 3);
    fillOutline(cr, wood, 1.5);
    for (int i = 1; i < 3; ++i)
        line(cr, x + 4, y + h * i / 3, x + w - 4, y + h * i / 3, darker(wood, 0.78), 1);
    line(cr, x + 3, y + 2, x + w - 3, y + 2, lighter(wood, 0.3), 1);
}

void bolt(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    fillOutline(cr, hex(0x9aa0a8), 1);
    ellipse(cr, x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.35);
    fillOnly(cr, hex(0xe0e4ea));
}

// The seesaw: 0 its plank, the board across the middle of the frame with iron bands at the
// pivot; 1 the stand under the pivot, an A-frame whose apex (the pivot's bolt) is at the top
// centre of the frame and whose feet are on the bottom row.
void seesaw(cairo_t* cr, int frame, double w, double h) {
    const Colour wood = hex(0xc08a50);
    if (frame == 0) {
        woodBeam(cr, 1, h / 2 - 8, w - 2, 16, wood);
        for (double x : {w / 2 - 14, w / 2 + 10}) {
            cairo_rectangle(cr, x, h / 2 - 9, 4, 18);
            fillOutline(cr, hex(0x707880), 1);
        }
        for (double x : {0.05, 0.95}) { // grips at the ends
            roundRect(cr, w * x - 3, h / 2 - 14, 6, 7, 2);
            fillOutline(cr, hex(0x5a3a20), 1);
        }
        return;
    }
    const double apexY = 8;
    cairo_move_to(cr, w / 2, apexY);
    cairo_line_to(cr, w * 0.12, h - 3);
    cairo_line_to(cr, w * 0.3, h - 3);
    cairo_line_to(cr, w / 2, apexY + 16);
    cairo_line_to(cr, w * 0.7, h - 3);
    cairo_line_to(cr, w * 0.88, h - 3);
    cairo_close_path(cr);
    fillOutline(cr, hex(0x8a5a34), 2);
    line(cr, w * 0.25, h * 0.72, w * 0.75, h * 0.72, hex(0x6a4024), 3);
    roundRect(cr, w * 0.06, h - 6, w * 0.88, 6, 2);
    fillOutline(cr, hex(0x707880), 1);
    bolt(cr, w / 2, apexY, 7);
}

// The rotator: 0 its beam, iron-bound, with a gear hub in the middle (the pivot); 1 the post
// that carries the pivot, its bearing at the top centre and its foot on the bottom row.
void rotator(cairo_t* cr, int frame, double w, double h) {
    if (frame == 0) {
        woodBeam(cr, 1, h / 2 - 8, w - 2, 16, hex(0xa87040));
        for (double x : {0.08, 0.3, 0.7, 0.92}) {
            cairo_rectangle(cr, w * x - 2.5, h / 2 - 9, 5, 18);
            fillOutline(cr, hex(0x505860), 1);
        }
        // the gear: teeth round a wheel
        star(cr, w / 2, h / 2, 15, 11.5, 10);
        fillOutline(cr, hex(0x8a9098), 1.5);
        cairo_arc(cr, w / 2, h / 2, 8, 0, 2 * PI);
        fillOutline(cr, hex(0xb0b6be), 1);
        bolt(cr, w / 2, h / 2, 3.5);
        return;
    }
    // a square timber post with iron bands and a bearing cap
    cairo_rectangle(cr, w * 0.3, 10, w * 0.4, h - 14);
    fillOutline(cr, hex(0x7a5030), 1.5);
    line(cr, w * 0.42, 14, w * 0.42, h - 6, hex(0x5a3820), 1);
    for (double y : {0.3, 0.65})
        cairo_rectangle(cr, w * 0.26, h * y, w * 0.48, 4);
    fillOutline(cr, hex(0x505860), 1);
    roundRect(cr, w * 0.15, h - 6, w * 0.7, 6, 2);
    fillOutline(cr, hex(0x505860), 1);
    cairo_arc(cr, w / 2, 10, w * 0.34, 0, 2 * PI);
    fillOutline(cr, hex(0x606870), 1.5);
}

// The moving platform: 0 a slab of planks on an iron frame, the slab's top 4 rows below the
// frame's top; 1 the rail it runs along (stretched along its way), a track with sleepers.
void platform(cairo_t* cr, int frame, double w, double h) {
    if (frame == 0) {
        cairo_rectangle(cr, 1, 4, w - 2, 12);
        fillOutline(cr, hex(0xb8844c), 1.5);
        for (int i = 1; i < 8; ++i)
            line(cr, w * i / 8, 5, w * i / 8, 15, hex(0x8a5e34), 1);
        line(cr, 2, 5, w - 2, 5, hex(0xe0b880), 1);
        cairo_rectangle(cr, 4, 16, w - 8, 6);
        fillOutline(cr, hex(0x5a626a), 1);
        for (double x : {0.2, 0.5, 0.8}) { // brackets down to the wheels on the rail
            cairo_move_to(cr, w * x - 8, 22);
            cairo_line_to(cr, w * x + 8, 22);
            cairo_line_to(cr, w * x, 29);
            cairo_close_path(cr);
            fillOutline(cr, hex(0x5a626a), 1);
        }
        bolt(cr, w * 0.5, 28, 3);
        return;
    }
    for (double x = 4; x < w; x += 16) {
        cairo_rectangle(cr, x, 1, 6, h - 2);
        fillOutline(cr, hex(0x5a3a20), 1);
    }
    cairo_rectangle(cr, 0, h / 2 - 3.5, w, 7);
    fillOutline(cr, hex(0x5a626a), 1);
    line(cr, 0, h / 2 - 2, w, h / 2 - 2, hex(0xa8b0b8), 1.5);
}

// The drawbridge turns its deck about the middle of both pictures, the hinge. 0 the deck: its
// walking surface on the hinge's line, planks and an iron-bound underside below it, and the two
// hooks of its chain standing 18 above the surface 145 either side of the hinge. 1 the gantry
// the deck hangs in: two posts standing in the ground (20 below the hinge) up to a crossbeam,
// the chain's pulley under the beam 22 right of the middle and 327 above the hinge; the deck
// swings up between the posts. What lies below the ground is hidden behind it.
void drawbridge(cairo_t* cr, int frame, double w, double h) {
    const double hinge = h / 2;
    if (frame == 0) {
        const Colour wood = hex(0xa87848);
        cairo_rectangle(cr, 1, hinge, w - 2, 14);
        fillOutline(cr, wood, 1.5);
        for (int i = 1; i < 24; ++i)
            line(cr, w * i / 24, hinge + 1, w * i / 24, hinge + 13, darker(wood, 0.75), 1);
        line(cr, 2, hinge + 1, w - 2, hinge + 1, lighter(wood, 0.35), 1.5);
        cairo_rectangle(cr, 6, hinge + 14, w - 12, 5);
        fillOutline(cr, hex(0x5a626a), 1);
        for (double x : {0.12, 0.37, 0.63, 0.88})
            bolt(cr, w * x, hinge + 16.5, 2);
        roundRect(cr, w / 2 - 16, hinge - 2, 32, 20, 4); // the hinge's iron plate
        fillOutline(cr, hex(0x606870), 1);
        bolt(cr, w / 2, hinge + 8, 5);
        for (double x : {w / 2 - 145, w / 2 + 145}) { // the chain's hooks
            cairo_rectangle(cr, x - 3, hinge - 16, 6, 16);
            fillOutline(cr, hex(0x5a626a), 1);
            cairo_arc(cr, x, hinge - 18, 3.5, 0, 2 * PI);
            set(cr, hex(0x404850));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        return;
    }
    const Colour timber = hex(0x7a5030);
    for (double x : {6.0, w - 20}) {
        cairo_rectangle(cr, x, 10, 14, h - 10);
        fillOutline(cr, timber, 1.5);
        for (double y = 60; y < hinge; y += 90) // iron bands up the posts
            cairo_rectangle(cr, x - 1, y, 16, 5);
        fillOutline(cr, hex(0x505860), 1);
    }
    roundRect(cr, 0, 12, w, 22, 3);
    fillOutline(cr, timber, 2);
    for (double x : {20.0, w - 20}) { // braces under the beam
        cairo_move_to(cr, x, 34);
        cairo_line_to(cr, x + (x < w / 2 ? 22 : -22), 34);
        cairo_line_to(cr, x, 60);
        cairo_close_path(cr);
        fillOutline(cr, timber, 1);
    }
    line(cr, w / 2 + 22, 34, w / 2 + 22, 20, hex(0x404850), 3);
    cairo_arc(cr, w / 2 + 22, 25, 9, 0, 2 * PI);
    fillOutline(cr, hex(0x808890), 2);
    bolt(cr, w / 2 + 22, 25, 3);
}

void fenceBeam(cairo_t* cr, int frame, double w, double h, Colour wood);

void fence(cairo_t* cr, int frame, double w, double h) {
    // 0-3 stakes of the four styles; 4-7 the beam of each style, stretched along the fence
    // (5, a chain, also hangs from the drawbridge)
    Colour wood = hex(0xa87848);
    if (frame >= 4) {
        fenceBeam(cr, frame, w, h, wood);
        return;
    }
    switch (frame) {
    case 0: // pointed picket
        cairo_move_to(cr, w * 0.3, h);
        cairo_line_to(cr, w * 0.3, h * 0.15);
        cairo_line_to(cr, w * 0.5, h * 0.02);
        cairo_line_to(cr, w * 0.7, h * 0.15);
        cairo_line_to(cr, w * 0.7, h);
        cairo_close_path(cr);
        fillOutline(cr, wood);
        break;
    case 1: // iron post with a ring for the chain
        roundRect(cr, w * 0.38, h * 0.12, w * 0.24, h * 0.88, 2);
        fillOutline(cr, hex(0x606870));
        cairo_arc(cr, w / 2, h * 0.5, w * 0.14, 0, 2 * PI);
        set(cr, hex(0x404448));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        break;
    case 2: // stone pillar with a cap
        roundRect(cr, w * 0.2, h * 0.15, w * 0.6, h * 0.85, 2);
        fillOutline(cr, hex(0x9a9a90));
        roundRect(cr, w * 0.1, h * 0.05, w * 0.8, h * 0.14, 2);
        fillOutline(cr, hex(0x7a7a70));
        break;
    default: // round log with a flat top
        roundRect(cr, w * 0.25, h * 0.05, w * 0.5, h * 0.95, w * 0.2);
        fillOutline(cr, darker(wood, 0.85));
        ellipse(cr, w / 2, h * 0.1, w * 0.2, h * 0.04);
        fillOutline(cr, hex(0xd0a878), 1);
        break;
    }
}

void fenceBeam(cairo_t* cr, int frame, double w, double h, Colour wood) {
    switch (frame) {
    case 4: // plank
        cairo_rectangle(cr, 0, h * 0.2, w, h * 0.6);
        fillOutline(cr, darker(wood, 0.9), 1);
        break;
    case 5: // chain of links
        for (double x = 0; x < w; x += 12) {
            ellipse(cr, x + 6, h / 2, 6, h * 0.3);
            set(cr, hex(0x505860));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        break;
    case 6: // stone coping
        cairo_rectangle(cr, 0, h * 0.1, w, h * 0.8);
        fillOutline(cr, hex(0x8a8a80), 1);
        break;
    default: // log rail
        roundRect(cr, 0, h * 0.15, w, h * 0.7, h * 0.3);
        fillOutline(cr, darker(wood, 0.75), 1);
        break;
    }
}

void compass(cairo_t* cr, int frame, double w, double h) {
    cairo_arc(cr, w / 2, h / 2, w * 0.45, 0, 2 * PI);
    fillOutline(cr, hex(0xd0a030), 2);
    cairo_arc(cr, w / 2, h / 2, w * 0.36, 0, 2 * PI);
    fillOnly(cr, hex(0xfff8e0));
    double a = frame * PI / 3;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, a);
    cairo_move_to(cr, 0, -w * 0.32);
    cairo_line_to(cr, 4, 0);
    cairo_line_to(cr, -4, 0);
    cairo_close_path(cr);
    fillOnly(cr, hex(0xd02020));
    cairo_move_to(cr, 0, w * 0.32);
    cairo_line_to(cr, 4, 0);
    cairo_line_to(cr, -4, 0);
    cairo_close_path(cr);
    fillOnly(cr, hex(0x404040));
    cairo_restore(cr);
}

void woodSign(cairo_t* cr, int frame, double w, double h) {
    // 0 the post; boards: 1 arrow right, 2 arrow left, 3 arrow up, 4 exclamation
    if (frame == 0) {
        roundRect(cr, w * 0.2, 0, w * 0.6, h, 2);
        fillOutline(cr, hex(0x7a5030));
        return;
    }
    roundRect(cr, 3, 3, w - 6, h - 6, 4);
    fillOutline(cr, hex(0xc09060), 2);
    Colour ink = hex(0x402010);
    double cy = h / 2;
    if (frame == 1 || frame == 2) {
        double d = frame == 1 ? 1 : -1;
        line(cr, w / 2 - d * 14, cy, w / 2 + d * 12, cy, ink, 3);
        line(cr, w / 2 + d * 12, cy, w / 2 + d * 4, cy - 7, ink, 3);
        line(cr, w / 2 + d * 12, cy, w / 2 + d * 4, cy + 7, ink, 3);
    } else if (frame == 3) {
        line(cr, w / 2, cy + 9, w / 2, cy - 9, ink, 3);
        line(cr, w / 2, cy - 9, w / 2 - 6, cy - 2, ink, 3);
        line(cr, w / 2, cy - 9, w / 2 + 6, cy - 2, ink, 3);
    } else {
        text(cr, "!", w / 2, cy, 20, ink);
    }
}

void switchLever(cairo_t* cr, int frame, double w, double h) {
    // 0-1 a once-only button (up, pressed), 2-3 a lever (left: off, right: on)
    roundRect(cr, w * 0.15, h * 0.7, w * 0.7, h * 0.28, 4);
    fillOutline(cr, hex(0x707880));
    if (frame < 2) {
        const double top = frame == 0 ? h * 0.52 : h * 0.64;
        roundRect(cr, w * 0.32, top, w * 0.36, h * 0.72 - top, 3);
        fillOutline(cr, frame == 0 ? hex(0xd03030) : hex(0x903030));
        return;
    }
    double a = frame == 2 ? -0.6 : 0.6;
    double x = w / 2 + sin(a) * h * 0.5, y = h * 0.75 - cos(a) * h * 0.5;
    line(cr, w / 2, h * 0.75, x, y, hex(0x404040), 4);
    cairo_arc(cr, x, y, 6, 0, 2 * PI);
    fillOutline(cr, frame == 3 ? hex(0x40c040) : hex(0xe0c030));
}

void icon(cairo_t* cr, const std::string& what, double w, double h) {
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    if (what == "star") {
        star(cr, cx, cy, r, r * 0.45, 5);
        fillOutline(cr, hex(0xf8d030));
    } else if (what == "lock") {
        cairo_arc(cr, cx, cy - r * 0.2, r * 0.45, PI, 2 * PI);
        set(cr, hex(0x808890));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        roundRect(cr, cx - r * 0.7, cy - r * 0.2, r * 1.4, r * 1.1, 3);
        fillOutline(cr, hex(0xd0a030));
    } else if (what == "tick") {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fillOutline(cr, hex(0x40b040));
        line(cr, cx - r * 0.45, cy, cx - r * 0.1, cy + r * 0.4, hex(0xffffff), 3);
        line(cr, cx - r * 0.1, cy + r * 0.4, cx + r * 0.5, cy - r * 0.4, hex(0xffffff), 3);
    } else if (what == "cross") {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fillOutline(cr, hex(0xd03030));
        line(cr, cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4, hex(0xffffff), 3);
        line(cr, cx + r * 0.4, cy - r * 0.4, cx - r * 0.4, cy + r * 0.4, hex(0xffffff), 3);
    } else if (what == "dot") {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fillOutline(cr, hex(0xe04030));
        cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.3, 0, 2 * PI);
        fillOnly(cr, hex(0xffa090));
    } else if (what == "pig") {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fillOutline(cr, PINK);
        ellipse(cr, cx, cy + r * 0.2, r * 0.4, r * 0.28);
        fillOutline(cr, hex(0xe88aa0), 1);
        ellipse(cr, cx - r * 0.35, cy - r * 0.3, 1.5, 1.5);
        ellipse(cr, cx + r * 0.35, cy - r * 0.3, 1.5, 1.5);
        fillOnly(cr, hex(0x202020));
    } else if (what == "apple") {
        ellipse(cr, cx, cy + r * 0.1, r * 0.85, r * 0.8);
        fillOutline(cr, hex(0xd82820));
        line(cr, cx, cy - r * 0.6, cx + r * 0.2, cy - r * 0.95, hex(0x6a4020), 2);
    } else if (what == "clock") {
        cairo_arc(cr, cx, cy, r, 0, 2 * PI);
        fillOutline(cr, hex(0xffffff));
        line(cr, cx, cy, cx, cy - r * 0.7, hex(0x202020), 2);
        line(cr, cx, cy, cx + r * 0.5, cy, hex(0x202020), 2);
    } else if (what == "house") {
        cairo_move_to(cr, cx - r, cy);
        cairo_line_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r, cy);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xb03828));
        cairo_rectangle(cr, cx - r * 0.7, cy, r * 1.4, r * 0.9);
        fillOutline(cr, hex(0xd8b888));
    } else if (what == "sweet") {
        ellipse(cr, cx, cy, r * 0.6, r * 0.5);
        fillOutline(cr, hex(0x30a0e0));
        cairo_move_to(cr, cx - r * 0.5, cy);
        cairo_line_to(cr, cx - r, cy - r * 0.5);
        cairo_line_to(cr, cx - r, cy + r * 0.5);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + r * 0.5, cy);
        cairo_line_to(cr, cx + r, cy - r * 0.5);
        cairo_line_to(cr, cx + r, cy + r * 0.5);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x80c8f0), 1);
    } else if (what == "secret") {
        text(cr, "?", cx, cy, r * 1.8, hex(0xc060e0), true);
    } else if (what == "basket") {
        cairo_move_to(cr, cx - r, cy - r * 0.1);
        cairo_line_to(cr, cx + r, cy - r * 0.1);
        cairo_line_to(cr, cx + r * 0.7, cy + r);
        cairo_line_to(cr, cx - r * 0.7, cy + r);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xc08a48));
        cairo_arc(cr, cx, cy - r * 0.1, r * 0.65, PI, 2 * PI);
        set(cr, hex(0x7a5228));
        cairo_set_line_width(cr, std::max(1.0, r * 0.2));
        cairo_stroke(cr);
    } else if (what == "hat") {
        ellipse(cr, cx, cy + r * 0.55, r, r * 0.3);
        fillOutline(cr, hex(0x3050a0));
        roundRect(cr, cx - r * 0.55, cy - r * 0.7, r * 1.1, r * 1.3, r * 0.2);
        fillOutline(cr, hex(0x3050a0));
        ellipse(cr, cx - r * 0.75, cy - r * 0.2, r * 0.3, r * 0.55);
        fillOutline(cr, hex(0xffffff), 1);
        ellipse(cr, cx + r * 0.75, cy - r * 0.2, r * 0.3, r * 0.55);
        fillOutline(cr, hex(0xffffff), 1);
    } else if (what == "umbrella") {
        cairo_move_to(cr, cx - r, cy);
        cairo_arc(cr, cx, cy, r, PI, 2 * PI);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xd03050));
        line(cr, cx, cy, cx, cy + r * 0.85, hex(0x303030), std::max(1.0, r * 0.15));
    } else if (what == "flag") {
        line(cr, cx - r * 0.6, cy + r, cx - r * 0.6, cy - r, hex(0x404040), 2);
        cairo_move_to(cr, cx - r * 0.6, cy - r);
        cairo_line_to(cr, cx + r * 0.8, cy - r * 0.6);
        cairo_line_to(cr, cx - r * 0.6, cy - r * 0.1);
        cairo_close_path(cr);
        fillOutline(cr, hex(0x40b040), 1);
    } else if (what == "arrow") {
        cairo_move_to(cr, cx + r, cy);
        cairo_line_to(cr, cx - r * 0.2, cy - r * 0.8);
        cairo_line_to(cr, cx - r * 0.2, cy - r * 0.3);
        cairo_line_to(cr, cx - r, cy - r * 0.3);
        cairo_line_to(cr, cx - r, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.3);
        cairo_line_to(cr, cx - r * 0.2, cy + r * 0.8);
        cairo_close_path(cr);
        fillOutline(cr, hex(0xf0c020));
    }
}

void minimap(cairo_t* cr, double w, double h, int level) {
    // A placeholder map of the level's terrain: sky, a hill line, the house and a few apples.
    verticalGradient(cr, w, h, hex(0x9ac8f0), hex(0xe0f0ff));
    Random random(level + 100);
    double a = random.range(0.5, 2.0), b = random.range(0, 6), c = random.range(1, 3);
    auto ground = [&](double x) {
        return h * 0.65 - h * 0.18 * sin(x / w * a * 2 * PI + b) - h * 0.07 * sin(x / w * c * 6 + b * 2);
    };
    cairo_move_to(cr, 0, h);
    for (int x = 0; x <= (int)w; x += 2)
        cairo_line_to(cr, x, ground(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    set(cr, level % 4 == 3 ? hex(0xe8eef8) : level % 4 == 2 ? hex(0xb88a40) : hex(0x5aa040));
    cairo_fill(cr);
    double hx = w * 0.85;
    cairo_rectangle(cr, hx - 8, ground(hx) - 14, 16, 14);
    fillOutline(cr, hex(0xd8b888), 1);
    cairo_move_to(cr, hx - 11, ground(hx) - 14);
    cairo_line_to(cr, hx, ground(hx) - 24);
    cairo_line_to(cr, hx + 11, ground(hx) - 14);
    cairo_close_path(cr);
    fillOutline(cr, hex(0xb03828), 1);
    for (int i = 0; i < 5; ++i) {
        double x = random.range(w * 0.1, w * 0.75);
        cairo_arc(cr, x, ground(x) - 6, 3.5, 0, 2 * PI);
        fillOutline(cr, hex(0xd82820), 1);
    }
    text(cr, std::to_string(level), 18, 14, 12, hex(0x203040));
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    set(cr, hex(0x304050));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The title picture behind the menus: a snowy night with the house and the pig.
// Blurs an image surface in place: `passes` box blurs of the given radius, across and down.
void blurSurface(cairo_surface_t* surface, int radius, int passes) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<unsigned char> line((size_t)std::max(w, h) * 4);
    const auto blurLine = [&](unsigned char* first, int count, int step) {
        for (int i = 0; i < count; ++i)
            std::copy(first + (size_t)i * step, first + (size_t)i * step + 4, line.begin() + (size_t)i * 4);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += line[(size_t)std::clamp(i + k, 0, count - 1) * 4 + c];
                first[(size_t)i * step + c] = (unsigned char)(sum / (2 * radius + 1));
            }
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(data + (size_t)y * stride, w, 4);
        for (int x = 0; x < w; ++x)
            blurLine(data + (size_t)x * 4, h, stride);
    }
}

void introScene(cairo_t* cr, double w, double h, bool blurred) {
    if (blurred) {
        // The menus' backdrop: the title picture blurred (three passes of a box blur, close to a
        // Gaussian one) under a light veil, so that the menus' grey captions read on the snow and
        // their white titles, which carry an outline, on the sky.
        const int iw = (int)w, ih = (int)h;
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
        cairo_t* pc = cairo_create(picture);
        introScene(pc, w, h, false);
        cairo_destroy(pc);
        cairo_surface_flush(picture);
        blurSurface(picture, 6, 3);
        cairo_surface_mark_dirty(picture);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
        cairo_rectangle(cr, 0, 0, w, h);
        set(cr, hex(0xeef2fa, 0.45));
        cairo_fill(cr);
        return;
    }
    verticalGradient(cr, w, h, hex(0x1a2a5a), hex(0x6a7ab8));
    Random random(42);
    for (int i = 0; i < 60; ++i) {
        cairo_arc(cr, random.range(0, w), random.range(0, h * 0.5), random.range(0.8, 2), 0, 2 * PI);
        set(cr, hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
    radialGlow(cr, w * 0.8, h * 0.18, 60, hex(0xfff8d0, 0.9));
    hills(cr, w, h, 0, 3);
    cairo_save(cr);
    cairo_translate(cr, w * 0.35, h * 0.42);
    house(cr, 1, 240, 240);
    house(cr, 2, 240, 240);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.62, h * 0.68);
    wholePig(cr, 150, 112);
    cairo_restore(cr);
    // No lettering: the menus draw the logo and their page titles in the sky's top band.
}

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        // preloaded and system
        t["gui-game-progressBar"] = [](cairo_t* cr, int f, double w, double h) {
            roundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
            if (f == 0) {
                fillOutline(cr, hex(0x303848), 2);
            } else {
                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
                cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.85, 0.4);
                cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.5, 0.1);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            }
        };
        t["zevoravuzez"] = [](cairo_t* cr, int, double w, double h) {
            roundRect(cr, 4, 4, w - 8, h - 8, 20);
            fillOutline(cr, hex(0x283860), 3);
            star(cr, w * 0.2, h / 2, 30, 13, 5);
            fillOutline(cr, hex(0xf8d030));
            text(cr, "Wrenfold", w * 0.6, h * 0.42, 30, hex(0xffffff));
            text(cr, "studios", w * 0.6, h * 0.7, 18, hex(0xa8c0f0));
        };
        t["languageFlags"] = [](cairo_t* cr, int f, double w, double h) {
            static const uint32_t stripes[2][3] = {{0x2050c0, 0xffffff, 0xd02030}, {0x202020, 0xd02020, 0xf0c020}};
            for (int i = 0; i < 3; ++i) {
                cairo_rectangle(cr, 0, h * i / 3, w, h / 3 + 0.5);
                set(cr, hex(stripes[f][i]));
                cairo_fill(cr);
            }
            cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
            set(cr, hex(0x404040));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
        t["autoConfigure"] = [](cairo_t* cr, int, double w, double h) {
            roundRect(cr, 2, 2, w - 4, h - 4, 12);
            fillOutline(cr, hex(0x304068), 3);
            for (int i = 0; i < 8; ++i) {
                double a = i * PI / 4;
                cairo_rectangle(cr, 0, 0, 0, 0);
                line(cr, 60 + cos(a) * 22, h / 2 + sin(a) * 22, 60 + cos(a) * 34, h / 2 + sin(a) * 34, hex(0xc0c8d8),
                     9);
            }
            cairo_arc(cr, 60, h / 2, 24, 0, 2 * PI);
            fillOutline(cr, hex(0xc0c8d8));
            cairo_arc(cr, 60, h / 2, 9, 0, 2 * PI);
            fillOnly(cr, hex(0x304068));
            text(cr, "Setting up", w * 0.67, h / 2, 20, hex(0xffffff));
        };
        t["editor_icons"] = [](cairo_t* cr, int f, double w, double h) {
            static const char* kinds[4] = {"arrow", "tick", "cross", "star"};
            icon(cr, kinds[f], w, h);
        };
        t["editor_symbols"] = [](cairo_t* cr, int f, double w, double h) {
            static const char* s[6] = {"+", "-", "x", "o", "#", "?"};
            roundRect(cr, 1, 1, w - 2, h - 2, 3);
            fillOutline(cr, hex(0xe0e4ec), 1);
            text(cr, s[f], w / 2, h / 2, h * 0.75, hex(0x203050));
        };
        t["editor_arrow"] = [](cairo_t* cr, int, double w, double h) { icon(cr, "arrow", w, h); };
        t["editor_circle"] = [](cairo_t* cr, int, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w * 0.42, 0, 2 * PI);
            set(cr, hex(0xffe040));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        };
        t["editor_areas"] = [](cairo_t* cr, int f, double w, double h) {
            Colour c = f ? hex(0xe04040, 0.5) : hex(0x40a0e0, 0.5);
            cairo_rectangle(cr, 0, 0, w, h);
            set(cr, c);
            cairo_fill(cr);
            for (int i = -8; i < 8; ++i)
                line(cr, i * 8, h, i * 8 + h, 0, hex(0xffffff, 0.6), 2);
        };
        // GUI
        t["gui-invisible"] = [](cairo_t*, int, double, double) {};
        t["gui-minimal-generic"] = [](cairo_t* cr, int f, double w, double h) {
            guiFrame(cr, f, w, h, 3, hex(0xd8dce4), 2, false);
        };
        t["gui-game-editbox"] = [](cairo_t* cr, int f, double w, double h) {
            menuBox(cr, f, w, h, 6, hex(0xfbf5e2), hex(0x2e5d9a));
        };
        t["gui-game-button"] = [](cairo_t* cr, int f, double w, double h) {
            menuBox(cr, f, w, h, 14, hex(0xe9e1ca), hex(0x3b7a2b));
        };
        // The group panel's borders are 36 pixels.
        t["gui-game-square"] = [](cairo_t* cr, int f, double w, double h) { panelFrame(cr, f, w, h, 36, false); };
        t["gui-game-square-opaque"] = [](cairo_t* cr, int f, double w, double h) { panelFrame(cr, f, w, h, 36, true); };
        t["gui-game-speechBubble"] = speechBubble;
        // Frame 0 is the bar behind a row of counters (the HUD's apples, the map's total score).
        // The HUD puts its middle 70 units left of the screen's edge plus one apple's step per
        // apple, and the first apple 128 units in: 424 pixels make it reach a little beyond the
        // last apple of any row, so that the apples not yet got, dark and half clear, stand on
        // the bar and not on the sky (with 320 the third of three stood beside the bar).
        t["gui-game-hud"] = [](cairo_t* cr, int f, double w, double h) {
            if (f == 0) {
                roundRect(cr, 2, 2, w - 4, h - 4, h / 2 - 2);
                fillOutline(cr, hex(0xfff4d8, 0.85), 2);
                return;
            }
            // The HUD's apple row: frame 1 for a row of up to ten apples, frame 2 for a longer one.
            static const char* kinds[4] = {"", "apple", "apple", "pig"};
            icon(cr, kinds[f], w, h);
        };
        auto standard = [](uint32_t colour, double radius, bool bevel, bool inner) {
            return [=](cairo_t* cr, int f, double w, double h) {
                guiFrame(cr, f, w, h, 5, hex(colour), radius, bevel, inner);
            };
        };
        t["gui-standard-generic"] = standard(0xd0d4dc, 3, true, false);
        t["gui-standard-thickframe"] = [](cairo_t* cr, int f, double w, double h) {
            guiFrame(cr, f, w, h, 5, hex(0xb8bcc8), 2, true);
            cairo_rectangle(cr, 5, 5, w - 10, h - 10);
            set(cr, hex(0xe8eaf0));
            cairo_fill(cr);
        };
        t["gui-standard-thinframe"] = [](cairo_t* cr, int f, double w, double h) {
            cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
            set(cr, f == 0 ? hex(0x909090) : f == 2 ? hex(0xe0a020) : hex(0x405070));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        };
        t["gui-standard-groove"] = [](cairo_t* cr, int f, double w, double h) {
            Colour c = f == 0 ? hex(0x909090) : f == 2 ? hex(0xe0a020) : hex(0x607090);
            cairo_rectangle(cr, 2.5, 2.5, w - 5, h - 5);
            set(cr, darker(c, 0.7));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            cairo_rectangle(cr, 3.5, 3.5, w - 5, h - 5);
            set(cr, lighter(c, 0.7));
            cairo_stroke(cr);
        };
        t["gui-standard-panel-bevelinner"] = standard(0xc8ccd4, 2, true, true);
        t["gui-standard-editbox"] = standard(0xfcfcf4, 2, true, true);
        t["gui-standard-button"] = standard(0x7090c8, 6, true, false);
        t["gui-standard-button-nogroove"] = standard(0x7090c8, 6, false, false);
        auto tab = [](bool selected) {
            return [=](cairo_t* cr, int f, double w, double h) {
                Colour c = f == 0 ? hex(0x9a9a9a) : selected ? hex(0xf0f2f8) : hex(0xb8c0d0);
                if (f == 2)
                    c = lighter(c, 0.3);
                cairo_move_to(cr, 0.5, h);
                cairo_line_to(cr, 0.5, 8);
                cairo_arc(cr, 8.5, 8.5, 8, PI, 1.5 * PI);
                cairo_line_to(cr, w - 8.5, 0.5);
                cairo_arc(cr, w - 8.5, 8.5, 8, 1.5 * PI, 2 * PI);
                cairo_line_to(cr, w - 0.5, h);
                set(cr, c);
                cairo_fill_preserve(cr);
                set(cr, f == 2 ? hex(0xe0a020) : hex(0x405070));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            };
        };
        t["gui-standard-tab"] = tab(false);
        t["gui-standard-tab-selected"] = tab(true);
        // title, map, statistics
        t["logo"] = [](cairo_t* cr, int, double w, double h) {
            ellipse(cr, w / 2, h / 2, w * 0.48, h * 0.44);
            fillOutline(cr, hex(0x58a040), 3);
            text(cr, "Brambo", w / 2, h / 2, 50, hex(0xffe070), true);
        };
        t["intro"] = [](cairo_t* cr, int, double w, double h) { introScene(cr, w, h, false); };
        t["intro-blurred"] = [](cairo_t* cr, int, double w, double h) { introScene(cr, w, h, true); };
        // A finished level's dot, filled like a pie by its percentage: frame f of 11 is f × 10%.
        t["valleyDot"] = [](cairo_t* cr, int f, double w, double h) {
            const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.42;
            cairo_arc(cr, cx, cy, r, 0, 2 * PI);
            fillOutline(cr, hex(0xf0f0f0));
            if (f > 0) {
                cairo_move_to(cr, cx, cy);
                cairo_arc(cr, cx, cy, r * 0.8, -PI / 2, -PI / 2 + 2 * PI * f / 10.0);
                cairo_close_path(cr);
                fillOnly(cr, f == 10 ? hex(0xe8b020) : hex(0xe04030));
            }
        };
        // The map's icons: an open level's flag, the ring behind the selected level, the
        // full-marks tick (white, tinted by its row), the new-record star and the perfect level's
        // crown star. The tick and the star stand in the results bubble one text line (17 pixels)
        // apart, their middles half a line and a line and a half right of the figures: each fits a
        // 13-pixel square in the middle of its frame, so that a few pixels stay free between the
        // figures, the tick and the star, and a dark edge keeps the light-tinted ticks readable on
        // the bubble.
        t["valleyIcons"] = [](cairo_t* cr, int f, double w, double h) {
            const double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.45;
            if (f == 0) {
                icon(cr, "flag", w, h);
            } else if (f == 1) {
                radialGlow(cr, cx, cy, r, hex(0xfff080, 0.9));
                cairo_arc(cr, cx, cy, r * 0.7, 0, 2 * PI);
                set(cr, hex(0xffe040));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            } else if (f == 2) {
                cairo_move_to(cr, cx - 4.25, cy + 0.25);
                cairo_line_to(cr, cx - 1.5, cy + 3.75);
                cairo_line_to(cr, cx + 4.25, cy - 4);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                set(cr, hex(0x202020));
                cairo_set_line_width(cr, 4.5);
                cairo_stroke_preserve(cr);
                set(cr, hex(0xffffff));
                cairo_set_line_width(cr, 2.4);
                cairo_stroke(cr);
            } else if (f == 3) {
                star(cr, cx, cy, 6.0, 2.7, 5);
                fillAndEdge(cr, hex(0xf8d030), hex(0x5a3a08), 1.1);
            } else {
                star(cr, cx, cy - r * 0.55, r * 0.45, r * 0.2, 5);
                fillOutline(cr, hex(0xffd700));
            }
        };
        t["valleyArrow"] = [](cairo_t* cr, int, double w, double h) { icon(cr, "arrow", w, h); };
        // As wide as a texture page, so that it repeats along the path without gaps: a dash
        // every 16 pixels.
        t["valleyDashedLine"] = [](cairo_t* cr, int, double w, double h) {
            for (double x = 0; x + 16 <= w; x += 16)
                line(cr, x + 3, h / 2, x + 11, h / 2, hex(0xffffff), h * 0.6);
        };
        t["statsTrophy"] = [](cairo_t* cr, int, double w, double h) {
            cairo_arc(cr, w * 0.22, h * 0.32, w * 0.13, 0, 2 * PI);
            cairo_arc(cr, w * 0.78, h * 0.32, w * 0.13, 0, 2 * PI);
            set(cr, hex(0xc08a10));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_move_to(cr, w * 0.22, h * 0.1);
            cairo_line_to(cr, w * 0.78, h * 0.1);
            cairo_curve_to(cr, w * 0.78, h * 0.5, w * 0.6, h * 0.6, w * 0.55, h * 0.62);
            cairo_line_to(cr, w * 0.45, h * 0.62);
            cairo_curve_to(cr, w * 0.4, h * 0.6, w * 0.22, h * 0.5, w * 0.22, h * 0.1);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xf0c030), 2);
            cairo_rectangle(cr, w * 0.45, h * 0.62, w * 0.1, h * 0.16);
            fillOutline(cr, hex(0xf0c030), 1);
            roundRect(cr, w * 0.28, h * 0.78, w * 0.44, h * 0.16, 3);
            fillOutline(cr, hex(0x805020), 1);
        };
        t["horizontalRuler"] = [](cairo_t* cr, int, double w, double h) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, 0, h / 2 - 1.5, w, 3);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        };
        // minimap
        t["minimapBackground"] = minimapFrame;
        // The icons by frame: pig, apple, basket, winged hat, umbrella, house.
        t["minimapIcons"] = [](cairo_t* cr, int f, double w, double h) {
            static const char* kinds[6] = {"pig", "apple", "basket", "hat", "umbrella", "house"};
            icon(cr, kinds[f], w, h);
        };
        // effects
        t["smoke"] = [](cairo_t* cr, int f, double w, double h) {
            Random random(f + 1);
            for (int i = 0; i < 5; ++i)
                radialGlow(cr, w * random.range(0.35, 0.65), h * random.range(0.35, 0.65), w * random.range(0.2, 0.35),
                           hex(0xb0b0b0, 0.7));
        };
        t["explosion"] = [](cairo_t* cr, int f, double w, double h) {
            double r = w * (0.2 + 0.08 * f);
            radialGlow(cr, w / 2, h / 2, r * 1.3, hex(0xff8020, 0.9 - 0.15 * f));
            star(cr, w / 2, h / 2, r, r * 0.55, 9, f * 0.3);
            set(cr, hex(0xffd040, 0.95 - 0.2 * f));
            cairo_fill(cr);
        };
        // Water on the move, running along x (a waterfall lays its stream of these along its
        // path): a streak with a bright edge, breaking up into foam and drops frame by frame.
        t["splash"] = [](cairo_t* cr, int f, double w, double h) {
            Random random(f + 20);
            ellipse(cr, w / 2, h / 2, w * (0.44 - 0.04 * f), h * (0.13 + 0.04 * f));
            set(cr, hex(0x78b8f0, 0.75 - 0.1 * f));
            cairo_fill(cr);
            line(cr, w * 0.18, h / 2 - h * 0.06, w * 0.82, h / 2 - h * 0.06, hex(0xffffff, 0.85 - 0.15 * f), 2.5);
            line(cr, w * 0.3, h / 2 + h * 0.05, w * 0.7, h / 2 + h * 0.05, hex(0xc8e8ff, 0.7), 1.5);
            for (int i = 0; i < 2 + 3 * f; ++i) { // foam and drops flung off the stream
                const double x = random.range(w * 0.1, w * 0.9), y = h / 2 + random.range(-h * 0.3, h * 0.3);
                const double r = random.range(1.5, 3.5);
                ellipse(cr, x, y, r * 1.4, r);
                set(cr, hex(i % 2 ? 0xffffff : 0xa8dcff, 0.9));
                cairo_fill(cr);
            }
        };
        t["splashCircular"] = [](cairo_t* cr, int, double w, double h) {
            for (int i = 0; i < 2; ++i) {
                ellipse(cr, w / 2, h / 2, w * (0.42 - 0.15 * i), h * (0.42 - 0.15 * i));
                set(cr, hex(0xa0d0ff, 0.9));
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        };
        t["glint"] = [](cairo_t* cr, int, double w, double h) {
            radialGlow(cr, w / 2, h / 2, w / 2, hex(0xffffff, 0.6));
            star(cr, w / 2, h / 2, w / 2, w * 0.06, 4);
            fillOnly(cr, hex(0xffffff));
        };
        t["flareBig"] = [](cairo_t* cr, int, double w, double h) {
            radialGlow(cr, w / 2, h / 2, w / 2, hex(0xfff0c0, 0.9));
            radialGlow(cr, w / 2, h / 2, w / 5, hex(0xffffff, 1.0));
        };
        t["spark"] = [](cairo_t* cr, int f, double w, double h) {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.6, 0.1, 0);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, f ? 1.0 : 0.9, f ? 1.0 : 0.4, 1);
            cairo_set_source(cr, p);
            ellipse(cr, w / 2, h / 2, w / 2 - 0.5, h / 2 - 1);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        };
        t["autumnLeaf"] = [](cairo_t* cr, int f, double w, double h) {
            static const uint32_t colours[4] = {0xd86020, 0xe8a020, 0xb83020, 0xa0a030};
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, f * 0.8);
            cairo_move_to(cr, 0, -h * 0.45);
            cairo_curve_to(cr, w * 0.45, -h * 0.2, w * 0.3, h * 0.3, 0, h * 0.4);
            cairo_curve_to(cr, -w * 0.3, h * 0.3, -w * 0.45, -h * 0.2, 0, -h * 0.45);
            fillOutline(cr, hex(colours[f]), 1);
            line(cr, 0, -h * 0.4, 0, h * 0.45, darker(hex(colours[f]), 0.6), 1);
        };
        t["testParticle"] = [](cairo_t* cr, int f, double w, double h) {
            cairo_arc(cr, w / 2, h / 2, w * 0.4, 0, 2 * PI);
            fillOutline(cr, f ? hex(0x40e0e0) : hex(0xe040e0), 1);
        };
        // characters and pickups
        t["pig-body"] = pigBody;
        t["pig-tail"] = pigTail;
        t["pig-mouth"] = pigMouth;
        t["pig-eyes"] = [](cairo_t* cr, int f, double w, double h) { pigEyes(cr, f, w, h, false); };
        t["pig-blink"] = [](cairo_t* cr, int f, double w, double h) { pigEyes(cr, f, w, h, true); };
        t["piglets"] = piglet;
        // The hats sit on the pig's head in the body's canvas.
        t["chefHat"] = [](cairo_t* cr, int, double w, double h) {
            pigCanvas(cr, w, h);
            cairo_translate(cr, 74, 10);
            cairo_rotate(cr, 0.15);
            cairo_rectangle(cr, -11, -9, 22, 10);
            fillOutline(cr, hex(0xffffff));
            for (int i = 0; i < 3; ++i)
                ellipse(cr, -8 + 8 * i, -14, 7, 7);
            fillOutline(cr, hex(0xffffff));
            cairo_rectangle(cr, -10.5, -12, 21, 4);
            fillOnly(cr, hex(0xffffff));
        };
        t["fishA"] = [](cairo_t* cr, int f, double w, double h) { fish(cr, f, w, h, hex(0xf08030)); };
        t["fishB"] = [](cairo_t* cr, int f, double w, double h) { fish(cr, f, w, h, hex(0x5080d0)); };
        t["rabbit"] = rabbit;
        t["bee"] = bee;
        t["butterfly"] = butterfly;
        t["worm"] = worm;
        t["snail"] = snail;
        t["frog"] = frog;
        t["house"] = house;
        t["sweets"] = sweets;
        t["apple"] = apple;
        t["rainDrop"] = [](cairo_t* cr, int, double w, double h) {
            cairo_move_to(cr, w / 2, 0.5);
            cairo_curve_to(cr, w, h * 0.6, w, h - 0.5, w / 2, h - 0.5);
            cairo_curve_to(cr, 0, h - 0.5, 0, h * 0.6, w / 2, 0.5);
            set(cr, hex(0x80b8f0, 0.85));
            cairo_fill(cr);
        };
        t["snowFlake"] = [](cairo_t* cr, int f, double w, double h) {
            for (int i = 0; i < 3; ++i) {
                double a = i * PI / 3 + f * PI / 6;
                line(cr, w / 2 - cos(a) * w * 0.42, h / 2 - sin(a) * h * 0.42, w / 2 + cos(a) * w * 0.42,
                     h / 2 + sin(a) * h * 0.42, hex(0xffffff), 1.5);
            }
        };
        t["house-roofsnow"] = [](cairo_t* cr, int, double w, double h) { roofSnow(cr, w, h); };
        t["bear"] = bear;
        t["hedgy"] = hedgehog;
        t["horse-body"] = [](cairo_t* cr, int, double w, double h) { horseBody(cr, w, h); };
        t["horse-head"] = horseHead;
        t["horse-lick"] = horseLick;
        t["umbrella"] = umbrella;
        t["wingedhat"] = wingedHat;
        // scenery
        t["sky-spring"] = [](cairo_t* cr, int, double w, double h) { sky(cr, w, h, 0); };
        t["sky-summer"] = [](cairo_t* cr, int, double w, double h) { sky(cr, w, h, 1); };
        t["sky-autumn"] = [](cairo_t* cr, int, double w, double h) { sky(cr, w, h, 2); };
        t["sky-winter"] = [](cairo_t* cr, int, double w, double h) { sky(cr, w, h, 3); };
        const char* seasons[4] = {"spring", "summer", "autumn", "winter"};
        for (int s = 0; s < 4; ++s) {
            t[std::string("hillsA-") + seasons[s]] = [s](cairo_t* cr, int, double w, double h) {
                hills(cr, w, h, 0, s);
            };
            t[std::string("hillsB-") + seasons[s]] = [s](cairo_t* cr, int, double w, double h) {
                hills(cr, w, h, 1, s);
            };
        }
        t["trees-rigid"] = [](cairo_t* cr, int f, double w, double h) { tree(cr, 0, w, h, f); };
        t["trees-rigid-autumn"] = [](cairo_t* cr, int f, double w, double h) { tree(cr, 0, w, h, f, 2); };
        t["trees-rigid-winter"] = [](cairo_t* cr, int f, double w, double h) { tree(cr, 0, w, h, f, 3); };
        for (int i : {1, 2, 3, 4, 5, 7, 9, 10}) {
            char name[32];
            snprintf(name, sizeof name, "trees-bendable-%02d", i);
            t[name] = [i](cairo_t* cr, int f, double w, double h) { tree(cr, f, w, h, i); };
        }
        t["flowers1"] = [](cairo_t* cr, int f, double w, double h) { flower(cr, f, w, h, false); };
        t["flowers2"] = [](cairo_t* cr, int f, double w, double h) { flower(cr, f, w, h, true); };
        t["flowers-cattail"] = [](cairo_t* cr, int f, double w, double h) {
            line(cr, w / 2, h, w / 2 + (f ? 3 : 0), h * 0.1, hex(0x508030), 2);
            roundRect(cr, w / 2 - 4 + (f ? 2 : 0), h * 0.15, 8, h * 0.3, 4);
            fillOutline(cr, hex(0x7a4a20), 1);
            line(cr, w / 2, h, w * 0.2, h * 0.4, hex(0x60a040), 2);
        };
        t["stones"] = [](cairo_t* cr, int f, double w, double h) { stone(cr, f, w, h, 0x9098a0); };
        t["rockPebbles"] = [](cairo_t* cr, int f, double w, double h) { stone(cr, f + 4, w, h, 0xa89880); };
        t["rocksA"] = [](cairo_t* cr, int f, double w, double h) { stone(cr, f + 8, w, h, 0x7a8088); };
        t["pumpkin"] = [](cairo_t* cr, int f, double w, double h) {
            for (int i = 0; i < 3; ++i)
                ellipse(cr, w * (0.3 + 0.2 * i), h * 0.6, w * 0.22, h * 0.32);
            fillOutline(cr, hex(0xe87818));
            line(cr, w / 2, h * 0.3, w * 0.55, h * 0.1, hex(0x507020), 4);
            if (f) { // carved
                star(cr, w * 0.38, h * 0.5, 5, 2, 3);
                star(cr, w * 0.62, h * 0.5, 5, 2, 3);
                fillOnly(cr, hex(0xfff060));
                cairo_arc(cr, w / 2, h * 0.6, w * 0.18, 0.15 * PI, 0.85 * PI);
                fillOnly(cr, hex(0xfff060));
            }
        };
        t["clouds"] = cloud;
        t["terrain-grassy"] = [](cairo_t* cr, int, double w, double h) { earthTile(cr, w, h); };
        t["terrain-deco-roots"] = [](cairo_t* cr, int, double w, double h) {
            grassStrip(cr, w, h, hex(0x5a3a1a, 0.8), 4, true);
        };
        t["terrain-deco-moss"] = [](cairo_t* cr, int, double w, double h) {
            Random random(9);
            for (int i = 0; i < 40; ++i)
                ellipse(cr, random.range(0, w), random.range(h * 0.3, h), 4, 3);
            set(cr, hex(0x4a8a3a, 0.8));
            cairo_fill(cr);
        };
        t["ground-dirt"] = [](cairo_t* cr, int, double w, double h) { ground(cr, w, h, 0x7a5434, 0x5a3a20, 1, 3); };
        t["ground-grass"] = [](cairo_t* cr, int, double w, double h) { seasonTurf(cr, w, h, 0); };
        t["ground-grass-summer"] = [](cairo_t* cr, int, double w, double h) { seasonTurf(cr, w, h, 1); };
        t["ground-grass-autumn"] = [](cairo_t* cr, int, double w, double h) { seasonTurf(cr, w, h, 2); };
        t["ground-snow"] = [](cairo_t* cr, int, double w, double h) { seasonTurf(cr, w, h, 3); };
        t["ground-gravel"] = [](cairo_t* cr, int, double w, double h) { ground(cr, w, h, 0x8a8a84, 0xb0b0a8, 3, 4); };
        t["ground-leaves"] = [](cairo_t* cr, int, double w, double h) { ground(cr, w, h, 0x8a5a2a, 0xd88030, 4, 5); };
        t["crate"] = [](cairo_t* cr, int, double w, double h) {
            cairo_rectangle(cr, 2, 2, w - 4, h - 4);
            fillOutline(cr, hex(0xb88850), 3);
            cairo_rectangle(cr, 8, 8, w - 16, h - 16);
            set(cr, hex(0x7a5030));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            line(cr, 9, 9, w - 9, h - 9, hex(0x7a5030), 5);
        };
        t["deco-grass"] = [](cairo_t* cr, int, double w, double h) { seasonTufts(cr, w, h, 0); };
        t["deco-grass-summer"] = [](cairo_t* cr, int, double w, double h) { seasonTufts(cr, w, h, 1); };
        t["deco-grass-autumn"] = [](cairo_t* cr, int, double w, double h) { seasonTufts(cr, w, h, 2); };
        t["deco-snow"] = [](cairo_t* cr, int, double w, double h) { seasonTufts(cr, w, h, 3); };
        t["deco-grass-tall"] = [](cairo_t* cr, int f, double w, double h) {
            Random random(f + 40);
            for (int i = 0; i < 6; ++i) {
                double x = w * (0.2 + 0.12 * i);
                line(cr, x, h, x + random.range(-8, 8), h * random.range(0.05, 0.35), hex(0x489830), 2);
            }
        };
        t["details1"] = [](cairo_t* cr, int f, double w, double h) {
            if (f < 3) { // mushrooms
                roundRect(cr, w * 0.42, h * 0.5, w * 0.16, h * 0.45, 3);
                fillOutline(cr, hex(0xf0e8d0), 1);
                cairo_arc(cr, w / 2, h * 0.55, w * 0.35, PI, 2 * PI);
                cairo_close_path(cr);
                fillOutline(cr, f == 0 ? hex(0xd02020) : f == 1 ? hex(0xa06830) : hex(0xf0c040), 1);
                if (f == 0)
                    for (int i = 0; i < 3; ++i) {
                        ellipse(cr, w * (0.35 + 0.15 * i), h * (0.4 - (i % 2) * 0.08), 2, 2);
                        fillOnly(cr, hex(0xffffff));
                    }
            } else if (f < 5) {
                flower(cr, f, w, h, f == 4);
            } else if (f == 5) { // a bone
                line(cr, w * 0.25, h * 0.6, w * 0.75, h * 0.4, hex(0xf0ecd8), 4);
                for (double x : {0.22, 0.78})
                    ellipse(cr, w * x, h * (x < 0.5 ? 0.6 : 0.4), 4, 4);
                fillOnly(cr, hex(0xf0ecd8));
            } else { // a brown hen peeking up: body below, head with comb and beak on top
                const Colour feathers = hex(0xb8642a);
                ellipse(cr, w * 0.5, h * 0.8, w * 0.34, h * 0.24);
                fillOutline(cr, feathers, 1.2);
                ellipse(cr, w * 0.56, h * 0.78, w * 0.18, h * 0.12); // the wing
                fillOutline(cr, darker(feathers, 0.8), 1);
                ellipse(cr, w * 0.46, h * 0.4, w * 0.19, h * 0.2);
                fillOutline(cr, feathers, 1.2);
                for (double x : {0.36, 0.46, 0.56})
                    ellipse(cr, w * x, h * 0.19, w * 0.065, h * 0.075);
                fillOutline(cr, hex(0xe02020), 0.8);
                ellipse(cr, w * 0.3, h * 0.54, w * 0.05, h * 0.07); // the wattle
                fillOnly(cr, hex(0xe02020));
                cairo_move_to(cr, w * 0.3, h * 0.38);
                cairo_line_to(cr, w * 0.12, h * 0.44);
                cairo_line_to(cr, w * 0.3, h * 0.48);
                cairo_close_path(cr);
                fillOutline(cr, hex(0xf0a020), 0.8);
                ellipse(cr, w * 0.4, h * 0.36, w * 0.05, w * 0.05);
                fillOnly(cr, hex(0xffffff));
                ellipse(cr, w * 0.39, h * 0.36, w * 0.028, w * 0.028);
                fillOnly(cr, hex(0x202020));
            }
        };
        t["cactus"] = [](cairo_t* cr, int f, double w, double h) {
            roundRect(cr, w * 0.38, h * 0.1, w * 0.24, h * 0.9, w * 0.12);
            fillOutline(cr, hex(0x4a9a48), 2);
            roundRect(cr, w * 0.12, h * 0.35, w * 0.18, h * 0.3, w * 0.09);
            roundRect(cr, w * 0.7, h * 0.25, w * 0.18, h * 0.3, w * 0.09);
            fillOutline(cr, hex(0x4a9a48), 2);
            if (f) {
                ellipse(cr, w / 2, h * 0.1, 6, 5);
                fillOutline(cr, hex(0xf060a0), 1);
            }
        };
        // Each basket rests where the game puts its resting point, its centre's height over it
        // below the picture's middle (15, 17, 32 and 36 units), as far as the picture reaches,
        // with its mouth where the apples of its slots lie.
        t["basketA"] = [](cairo_t* cr, int f, double w, double h) { basket(cr, f, w, h, hex(0xc09050), 39, 21); };
        t["basketB"] = [](cairo_t* cr, int f, double w, double h) { basket(cr, f, w, h, hex(0xa07040), 41, 22); };
        t["basketC"] = [](cairo_t* cr, int f, double w, double h) { basket(cr, f, w, h, hex(0xd8b070), 47, 24); };
        t["basketD"] = [](cairo_t* cr, int f, double w, double h) { basket(cr, f, w, h, hex(0x7a9a50), 47, 24); };
        t["fence"] = fence;
        t["ladder"] = [](cairo_t* cr, int, double w, double h) {
            // Laid along a path: the rails run across the picture's width, which repeats along
            // the path. The picture is as wide as the smallest texture that graphics padding
            // small textures still repeats without a gap, with a rung every 32 pixels.
            line(cr, 0, h * 0.12, w, h * 0.12, hex(0x9a6a38), 5);
            line(cr, 0, h * 0.88, w, h * 0.88, hex(0x9a6a38), 5);
            const int rungs = std::max(1, static_cast<int>(w / 32));
            for (int i = 0; i < rungs; ++i) {
                const double x = (i + 0.5) * w / rungs;
                line(cr, x, h * 0.12, x, h * 0.88, hex(0xb88850), 4);
            }
        };
        t["rainbow"] = [](cairo_t* cr, int, double w, double h) {
            static const uint32_t bands[6] = {0xe04040, 0xf09030, 0xf0e040, 0x50c050, 0x4080e0, 0x8050c0};
            for (int i = 0; i < 6; ++i) {
                cairo_arc(cr, w / 2, h, h * 0.92 - i * 7, PI, 2 * PI);
                set(cr, hex(bands[i], 0.75));
                cairo_set_line_width(cr, 7);
                cairo_stroke(cr);
            }
        };
        t["drawbridge"] = drawbridge;
        t["water"] = [](cairo_t* cr, int, double w, double h) { liquidBody(cr, w, h, WATER, 3); };
        t["water-surface"] = [](cairo_t* cr, int, double w, double h) { liquidSurface(cr, w, h, WATER, 5, false); };
        t["mud"] = [](cairo_t* cr, int, double w, double h) { liquidBody(cr, w, h, MUD, 7); };
        t["mud-surface"] = [](cairo_t* cr, int, double w, double h) { liquidSurface(cr, w, h, MUD, 9, true); };
        t["acid"] = [](cairo_t* cr, int, double w, double h) { liquidBody(cr, w, h, ACID, 11); };
        t["acid-surface"] = [](cairo_t* cr, int, double w, double h) {
            acidFumes(cr, w, h);
            liquidSurface(cr, w, h, ACID, 13, true);
        };
        // A thin stream of water running over the ground: its ripples cross the strip.
        t["water-shallow"] = [](cairo_t* cr, int, double w, double h) {
            cairo_rectangle(cr, 0, h * 0.25, w, h * 0.6);
            set(cr, hex(0x58a8e0, 0.75));
            cairo_fill(cr);
            line(cr, 0, h * 0.27, w, h * 0.27, hex(0xe0f4ff), 2);
            Random random(15);
            for (int i = 0; i < 8; ++i) {
                double x = random.range(0, w), y = h * random.range(0.4, 0.75);
                wrapped(w, [&](double dx) { line(cr, x + dx - 6, y, x + dx + 6, y, hex(0xffffff, 0.7), 1.5); });
            }
        };
        t["ice"] = [](cairo_t* cr, int, double w, double h) { iceSheet(cr, w, h); };
        t["pool-bed"] = [](cairo_t* cr, int, double w, double h) { poolBed(cr, w, h); };
        t["thorns"] = [](cairo_t* cr, int, double w, double h) { brambles(cr, w, h); };
        t["seesaw"] = seesaw;
        t["rotator"] = rotator;
        t["platform"] = platform;
        t["shrubs"] = [](cairo_t* cr, int f, double w, double h) {
            Random random(f + 50);
            for (int i = 0; i < 5; ++i)
                ellipse(cr, w * (0.2 + 0.15 * i), h * random.range(0.5, 0.65), w * 0.2, h * 0.35);
            fillOutline(cr, f == 2 ? hex(0x3a8040) : hex(0x4a9a40), 1.5);
            if (f == 1)
                for (int i = 0; i < 5; ++i) {
                    cairo_arc(cr, w * (0.2 + 0.15 * i), h * 0.5, 3, 0, 2 * PI);
                    fillOnly(cr, hex(0xd02040));
                }
        };
        t["hotairballoon"] = [](cairo_t* cr, int, double w, double h) {
            line(cr, w * 0.3, h * 0.6, w * 0.4, h * 0.82, hex(0x604020), 1.5);
            line(cr, w * 0.7, h * 0.6, w * 0.6, h * 0.82, hex(0x604020), 1.5);
            ellipse(cr, w / 2, h * 0.36, w * 0.45, h * 0.34);
            fillOutline(cr, hex(0xe04030), 2);
            for (int i = -1; i <= 1; ++i) {
                ellipse(cr, w / 2 + i * w * 0.28, h * 0.36, w * 0.08, h * 0.3);
                fillOnly(cr, hex(0xf0c030));
            }
            roundRect(cr, w * 0.37, h * 0.82, w * 0.26, h * 0.15, 3);
            fillOutline(cr, hex(0xa07040));
        };
        t["treestumps"] = [](cairo_t* cr, int f, double w, double h) {
            roundRect(cr, w * 0.2, h * (f ? 0.5 : 0.3), w * 0.6, h * (f ? 0.48 : 0.68), 4);
            fillOutline(cr, hex(0x8a5a30), 2);
            ellipse(cr, w / 2, h * (f ? 0.5 : 0.3), w * 0.3, h * 0.1);
            fillOutline(cr, hex(0xd8b080), 1);
        };
        t["woodsign"] = woodSign;
        t["paperNote"] = [](cairo_t* cr, int, double w, double h) {
            cairo_move_to(cr, 4, 4);
            cairo_line_to(cr, w - 4, 6);
            cairo_line_to(cr, w - 6, h - 4);
            cairo_line_to(cr, 6, h - 6);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xfffbe8), 1);
            for (int i = 0; i < 4; ++i)
                line(cr, 10, 14 + i * 7, w - 12, 15 + i * 7, hex(0x6080c0), 1);
        };
        t["switch"] = switchLever;
        t["dynamite"] = [](cairo_t* cr, int f, double w, double h) {
            roundRect(cr, w * 0.25, h * 0.3, w * 0.5, h * 0.65, 4);
            fillOutline(cr, hex(0xd03020), 2);
            cairo_rectangle(cr, w * 0.25, h * 0.5, w * 0.5, 4);
            fillOnly(cr, hex(0x202020));
            cairo_move_to(cr, w / 2, h * 0.3);
            cairo_curve_to(cr, w * 0.6, h * 0.2, w * 0.4, h * 0.15, w * 0.55, h * 0.05);
            set(cr, hex(0x303030));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            if (f)
                star(cr, w * 0.55, h * 0.06, 6, 2.5, 6), fillOnly(cr, hex(0xffd040));
        };
        t["compass"] = compass;
        t["telescope"] = [](cairo_t* cr, int f, double w, double h) {
            line(cr, w / 2, h * 0.6, w * 0.25, h, hex(0x604020), 3);
            line(cr, w / 2, h * 0.6, w * 0.75, h, hex(0x604020), 3);
            cairo_save(cr);
            cairo_translate(cr, w / 2, h * 0.5);
            cairo_rotate(cr, f ? -0.6 : -0.3);
            roundRect(cr, -w * 0.4, -6, w * 0.8, 12, 3);
            fillOutline(cr, hex(0xb08840));
            roundRect(cr, w * 0.25, -8, w * 0.18, 16, 3);
            fillOutline(cr, hex(0x806020));
            cairo_restore(cr);
        };
        t["springboard"] = [](cairo_t* cr, int f, double w, double h) {
            // frame 0 the base: its plate and the spring standing on it, up to the frame's top;
            // frame 1 the board alone, across the middle (drawn above the base and moved with it)
            if (f == 1) {
                roundRect(cr, 2, h / 2 - 3, w - 4, 6, 3);
                fillOutline(cr, hex(0xd04030), 1);
                return;
            }
            for (int i = 0; i < 4; ++i) {
                double y0 = (h - 6) * i / 4.0, y1 = (h - 6) * (i + 1) / 4.0;
                line(cr, w * 0.35, y0, w * 0.65, y1, hex(0x909098), 2);
            }
            roundRect(cr, 6, h - 6, w - 12, 5, 2);
            fillOutline(cr, hex(0x606068), 1);
        };
        t["geyser"] = [](cairo_t* cr, int f, double w, double h) {
            // the vent: a ring of rocks at the bottom, and its water column above it
            cairo_save(cr);
            cairo_translate(cr, 0, h * 0.75);
            stone(cr, 3, w, h * 0.25, 0x808890);
            cairo_restore(cr);
            ellipse(cr, w / 2, h * 0.86, w * 0.16, h * 0.03);
            fillOnly(cr, hex(0x303840));
            if (f == 0)
                return;
            double top = f == 1 ? h * 0.5 : h * 0.05;
            cairo_move_to(cr, w * 0.42, h * 0.86);
            cairo_curve_to(cr, w * 0.3, top + 20, w * 0.2, top, w / 2, top);
            cairo_curve_to(cr, w * 0.8, top, w * 0.7, top + 20, w * 0.58, h * 0.86);
            cairo_close_path(cr);
            set(cr, hex(0xd0ecff, 0.85));
            cairo_fill(cr);
        };
        // seasonal edition
        t["logoVava"] = [](cairo_t* cr, int f, double w, double h) {
            roundRect(cr, 2, 2, w - 4, h - 4, 14);
            fillOutline(cr, f ? hex(0x2a7a3a) : hex(0xc02828), 2);
            text(cr, "Xmas", w / 2, h / 2, 26, hex(0xffffff), true);
        };
        t["santaHat"] = [](cairo_t* cr, int, double w, double h) {
            pigCanvas(cr, w, h);
            cairo_translate(cr, 74, 11);
            cairo_rotate(cr, 0.2);
            // the cone flops over to the back of the head
            cairo_move_to(cr, 12, 0);
            cairo_curve_to(cr, 10, -10, 4, -16, -4, -15);
            cairo_curve_to(cr, -12, -14, -18, -10, -21, -3);
            cairo_curve_to(cr, -16, -8, -10, -8, -12, 0);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xd02020));
            roundRect(cr, -15, -2, 30, 6, 3);
            fillOutline(cr, hex(0xffffff), 1);
            cairo_arc(cr, -21, -3, 3.5, 0, 2 * PI);
            fillOutline(cr, hex(0xffffff), 1);
        };
        t["santaSleigh"] = [](cairo_t* cr, int, double w, double h) {
            cairo_move_to(cr, w * 0.1, h * 0.85);
            cairo_line_to(cr, w * 0.85, h * 0.85);
            cairo_curve_to(cr, w * 0.98, h * 0.85, w * 0.98, h * 0.65, w * 0.9, h * 0.65);
            set(cr, hex(0xd0a030));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            cairo_move_to(cr, w * 0.15, h * 0.75);
            cairo_line_to(cr, w * 0.1, h * 0.35);
            cairo_curve_to(cr, w * 0.3, h * 0.45, w * 0.5, h * 0.45, w * 0.6, h * 0.4);
            cairo_line_to(cr, w * 0.75, h * 0.75);
            cairo_close_path(cr);
            fillOutline(cr, hex(0xc02020), 2);
            for (int i = 0; i < 3; ++i) {
                roundRect(cr, w * (0.2 + 0.12 * i), h * (0.15 + 0.05 * i), w * 0.1, h * 0.25, 2);
                fillOutline(cr, i == 1 ? hex(0x30a040) : hex(0x3060d0), 1);
            }
        };
        t["house-xmaslights"] = [](cairo_t* cr, int f, double w, double h) {
            // Frames 0 and 1 hang under the front roof's edge, 2 and 3 along the back's eaves.
            static const uint32_t bulbs[4] = {0xff3030, 0x30ff30, 0x3080ff, 0xffe030};
            const bool back = f >= 2;
            f %= 2;
            cairo_save(cr);
            houseUnits(cr, w, h, HOUSE_REACH);
            const int count = 20;
            for (int i = 0; i <= count; ++i) {
                const double x = HOUSE_ROOF[0][0] + 8 + (HOUSE_ROOF[2][0] - HOUSE_ROOF[0][0] - 16) * i / count;
                const double y = back ? HOUSE_WALL_TOP + 4 : houseRoofY(x) - HOUSE_ROOF_THICK - 5;
                if ((i + f) % 2 == 0)
                    radialGlow(cr, x, y, 9, hex(bulbs[i % 4], 0.6));
                cairo_arc(cr, x, y, 3.5, 0, 2 * PI);
                fillOnly(cr, hex(bulbs[i % 4], (i + f) % 2 == 0 ? 1.0 : 0.55));
            }
            cairo_restore(cr);
        };
        t["intro-xmaslights"] = [](cairo_t* cr, int f, double w, double h) {
            static const uint32_t bulbs[4] = {0xff3030, 0x30ff30, 0x3080ff, 0xffe030};
            cairo_move_to(cr, 0, h * 0.2);
            cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.7, h * 0.8, w, h * 0.2);
            set(cr, hex(0x204020));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            for (int i = 0; i < 14; ++i) {
                double t2 = (i + 0.5) / 14.0;
                double x = w * t2, y = h * (0.2 + 0.45 * 4 * t2 * (1 - t2)) + 4;
                if ((i + f) % 2 == 0)
                    radialGlow(cr, x, y, 8, hex(bulbs[i % 4], 0.6));
                ellipse(cr, x, y, 3, 4);
                fillOnly(cr, hex(bulbs[i % 4], (i + f) % 2 == 0 ? 1.0 : 0.5));
            }
        };
        return t;
    }();
    return table;
}

} // namespace

bool paintFrame(cairo_t* cr, const std::string& name, int frame, int width, int height) {
    if (name.rfind("minimap", 0) == 0 && name.size() == 9 && isdigit((unsigned char)name[7])) {
        minimap(cr, width, height, std::stoi(name.substr(7)));
        return true;
    }
    auto it = painters().find(name);
    if (it == painters().end())
        return false;
    cairo_save(cr);
    it->second(cr, frame, width, height);
    cairo_restore(cr);
    return true;
}
