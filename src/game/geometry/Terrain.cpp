/*
 * Keeps a ground as two lines of evenly spaced heights, upper (0) and lower (1), with a normal and
 * a heading for each sample. local_construct fills the arrays and builds a hull along the upper
 * line, one vertex per sample. Later edits go through storeHeight, which refreshes the nearby
 * normals and moves the hull vertex; loops of edits finish with one updateTotalHeight. In the
 * editor, onEvent turns keys and pointer moves into painting and smoothing, which share one
 * selection range per line.
 */
#include "game/geometry/Terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/Angles.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/RPC_Terrain_construct.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/Packet.h"
#include "object/PropertyArray.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "scene/Context.h"
#include "scene/EventManager.h"

U3_IMPLEMENT_CLASS_ID(Terrain, 0x36040e15u, A99Object, BasicLink)

namespace {
// An empty selection starts above its end, so min and max need no special case: painting samples 5
// to 8 turns 999999 and -1 into 5 and 8.
constexpr int32_t EMPTY_START = 999999;
constexpr int32_t EMPTY_END = -1;

// fmod keeps the sign of its dividend, so -0.5 stays -0.5 and needs a full turn added, giving
// about 5.78.
float wrapPositive(float a) {
    a = std::fmod(a, TWO_PI);
    if (a < 0.0f)
        a += TWO_PI;
    return a;
}

bool held(const QelInput* input, int k) { return input->keys[k] != 0; }

} // namespace

Terrain::Terrain() {
    material = MATERIAL_SNOW;
    // The editor converts mouse positions into the terrain's frame.
    bHasInvXform = true;
}

Terrain::~Terrain() { freeArrays(); }

// Used by the destructor and before reallocation; nulling the pointers keeps a second call from
// deleting the arrays twice.
void Terrain::freeArrays() {
    for (int line = 0; line < 2; ++line) {
        delete[] heights[line];
        delete[] normals[line];
        delete[] headings[line];
        heights[line] = nullptr;
        normals[line] = nullptr;
        headings[line] = nullptr;
    }
}

void Terrain::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyInt("segments", PROP_NOEDIT, &segments));
    list->add(new PropertyInt("segmentWidth", PROP_NOEDIT, &segmentWidth));
    list->add(new PropertyArray<float>("heights[0]", 0, &heights[0], &segments));
    list->add(new PropertyArray<float>("heights[1]", 0, &heights[1], &segments));
    list->add(new PropertyArray<V3>("normals[0]", 0, &normals[0], &segments));
    list->add(new PropertyArray<V3>("normals[1]", 0, &normals[1], &segments));
    list->add(new PropertyArray<float>("headings[0]", 0, &headings[0], &segments));
    list->add(new PropertyArray<float>("headings[1]", 0, &headings[1], &segments));
    list->add(new PropertyFloat("totalWidth", 0, &totalWidth));
    list->add(new PropertyFloat("totalHeight", 0, &totalHeight));
    list->add(new PropertyRPC<RPC_Terrain_construct, Terrain>("construct", PROP_CONSTRUCTOR, this));
}

void Terrain::netSerialize(Packet* packet) {
    A99Object::netSerialize(packet);
    if (packet->bWriting || packet->failed())
        return;
    // A terrain not yet built (as its class makes it, before its construct call) has no
    // samples and no arrays, and is kept as it is: it collides with nothing and draws nothing
    // until it is built. Every sample it has must be backed by all six arrays.
    if (segments == 0)
        return;
    // Other methods test only the sample count before indexing, so a count without its arrays
    // would make them read through null.
    for (int line = 0; line < 2; ++line)
        if (!heights[line] || !normals[line] || !headings[line]) {
            packet->fail(formatString("a terrain of %d samples without its arrays", segments));
            return;
        }
}

void Terrain::local_construct(int32_t n, int32_t w) {
    // The hull marks a terrain as built; a second pass would create another hull and another set
    // of vertices and segments.
    if (pHull) {
        qelLog("Terrain::local_construct", "%s",
               formatString("Terrain %d is built already; a second construction is ignored.", objectUID).c_str());
        return;
    }
    n = std::clamp(n, MIN_SEGMENTS, MAX_SEGMENTS);
    EditorObject::local_construct();
    segments = n;
    segmentWidth = w;
    totalWidth = static_cast<float>(w) * static_cast<float>(n - 1);
    freeArrays();
    for (int line = 0; line < 2; ++line) {
        heights[line] = new float[n];
        normals[line] = new V3[n];
        headings[line] = new float[n];
    }
    // Every sample needs a value before the shaping loop below, because storeHeight reads the
    // neighbours and the kept lower height.
    for (int32_t i = 0; i < n; ++i) {
        heights[0][i] = 256.0f;
        heights[1][i] = 0.0f;
        normals[0][i] = V3(0.0f, 1.0f, 0.0f);
        normals[1][i] = V3(0.0f, -1.0f, 0.0f);
        headings[0][i] = static_cast<float>(HALF_PI_D);
        headings[1][i] = static_cast<float>(-HALF_PI_D);
    }

    A99Object::createHull(this);
    QEL_ASSERT(pHull!=NULL);
    pHull->bEvenlySpaced = true;
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL);
    HullVertex* previous = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        HullVertex* vertex = new HullVertex();
        role->registerObject(vertex, 0);
        vertex->setPosition(sampleX(i), heights[0][i], 0.0f);
        pHull->addVertexObject(vertex);
        // The first sample has no predecessor, so n samples give n - 1 segments, in sample order
        // as an evenly spaced hull requires.
        if (previous) {
            HullSegment* segment = new HullSegment();
            role->registerObject(segment, 0);
            HullSegment::sendConstruct(segment, pHull, previous, vertex);
            segment->netCallNetPostReplicate();
            segment->netCallNetPostReplicateGlobal();
            pHull->addSegment(segment, true);
        }
        previous = vertex;
    }

    // The starting shape is one cosine wave, 700 high at both ends and down to 100 in the middle.
    // It runs after the hull is built so that storeHeight moves the vertices too.
    for (int32_t j = 0; j < n; ++j) {
        const double phase = static_cast<double>(j) / static_cast<double>(n - 1) * TWO_PI_D;
        storeHeight(j, static_cast<float>(300.0 * std::cos(phase) + 400.0), KEEP_HEIGHT);
    }
    updateTotalHeight();
    sendChanged();
}

void Terrain::sendChanged() {
    if (qel && qel->eventManager)
        qel->eventManager->sendEvent(EVENT_VALUE_CHANGED, this, nullptr);
}

// For single changes: the total scans all samples, so loops call storeHeight and update it once at
// the end.
void Terrain::setHeight(int32_t i, float top, float bottom) {
    storeHeight(i, top, bottom);
    updateTotalHeight();
}

void Terrain::storeHeight(int32_t i, float top, float bottom) {
    if (segments < 1)
        return;
    i = std::clamp(i, 0, segments - 1);
    if (top == KEEP_HEIGHT)
        top = heights[0][i];
    if (bottom == KEEP_HEIGHT)
        bottom = heights[1][i];
    heights[0][i] = top;
    // The lower line cannot rise above the upper: a bottom of 500 under a top of 400 is stored as
    // 400, and lowering the top pushes the bottom down with it.
    heights[1][i] = std::min(bottom, top);
    // A slope is taken from the samples on either side, so a change at i alters those at i - 1 and
    // i + 1. Its own changes only at an end, where clamping makes the sample its own neighbour.
    updateSegmentNormals(i - 1);
    updateSegmentNormals(i);
    updateSegmentNormals(i + 1);
    // Vertices were added in sample order, so index i fits both; the lower line has no part in the
    // hull.
    if (pHull)
        pHull->getVertex(i)->setPosition(sampleX(i), heights[0][i], 0.0f);
}

void Terrain::updateTotalHeight() {
    if (segments < 1)
        return;
    float highest = -999999.0f;
    float lowest = 999999.0f;
    for (int32_t k = 0; k < segments; ++k) {
        highest = std::max(highest, heights[0][k]);
        lowest = std::min(lowest, heights[1][k]);
    }
    // Height counts from 0 unless the lower line goes below it: a top of 700 gives 700 with a
    // lowest of 50, but 800 with -100.
    totalHeight = highest - std::min(lowest, 0.0f);
}

void Terrain::updateSegmentNormals(int32_t i) {
    if (segments < 1)
        return;
    i = std::clamp(i, 0, segments - 1);
    const int32_t before = std::clamp(i - 1, 0, segments - 1);
    const int32_t after = std::clamp(i + 1, 0, segments - 1);
    const float run = 2.0f * static_cast<float>(segmentWidth);

    const float dTop = heights[0][after] - heights[0][before];
    // The direction (run, dTop) turned a quarter anticlockwise: a rise of 100 over a run of 100
    // gives about (-0.71, 0.71) and a heading of a quarter of pi.
    normals[0][i] = normalize(V3(-dTop, run, 0.0f));
    headings[0][i] = std::atan2(dTop, run);

    const float dBottom = heights[1][after] - heights[1][before];
    normals[1][i] = normalize(V3(-dBottom, run, 0.0f));
    // Taking a quarter turn off the normal's angle gives the line's own heading, 0 where it is
    // level.
    headings[1][i] = static_cast<float>(std::atan2(normals[1][i].y, normals[1][i].x) - HALF_PI_D);
}

int32_t Terrain::localIndex(float lx) const {
    if (segments < 1 || !(totalWidth > 0.0f))
        return 0;
    // A point that is no number (an object sent to infinity) counts as the start.
    float u = (lx + totalWidth / 2.0f) / totalWidth;
    u = u > 0.0f ? std::min(u, 1.0f) : 0.0f;
    // Truncation picks the sample at or left of the point: with 11 samples over a width of 500, x
    // 74 gives 6.48 and so sample 6.
    return static_cast<int32_t>(u * static_cast<float>(segments - 1));
}

int32_t Terrain::getSegmentIndex(float x) { return localIndex(world2local(V3(x, 0.0f, 0.0f)).x); }

void Terrain::getHeightAt(float x, float* top, float* bottom, float* heading) const {
    // The outputs stay untouched here, so callers must set them beforehand.
    if (segments < MIN_SEGMENTS)
        return;
    const float lx = x - position.x;
    // Held to the intervals before it becomes an int: far outside the terrain, at a width of 0
    // or for a point that is no number, an end interval answers.
    const float at = (segments - 1) * (lx + totalWidth / 2.0f) / totalWidth;
    // The cap at segments - 2 keeps the right-hand sample g + 1 inside the arrays.
    const int g = static_cast<int>(at > 0.0f ? std::min(at, static_cast<float>(segments - 2)) : 0.0f);
    const int h = g + 1;
    const float xg = sampleX(g);
    const float xh = sampleX(h);
    const float r = std::clamp((lx - xg) / (xh - xg), 0.0f, 1.0f);
    if (top)
        *top = heights[0][g] + r * (heights[0][h] - heights[0][g]) + position.y;
    if (bottom)
        *bottom = heights[1][g] + r * (heights[1][h] - heights[1][g]) + position.y;
    if (heading) {
        float a = wrapPositive(headings[0][g]);
        const float b = wrapPositive(headings[0][h]);
        // Blends along the shorter way round: headings -0.1 and 0.1 wrap to about 6.18 and 0.1, a
        // full turn comes off the first, and halfway gives 0 instead of about pi.
        if (b - a > PI)
            a += TWO_PI;
        else if (a - b > PI)
            a -= TWO_PI;
        float value = a + r * (b - a);
        if (value > PI)
            value -= TWO_PI;
        else if (value < -PI)
            value += TWO_PI;
        *heading = value;
    }
}

V3 Terrain::getVertexWorld(int line, int32_t i) {
    // Only the height's index is clamped; x still uses i as given. Any non-zero line means the
    // lower one.
    const int32_t k = std::clamp(i, 0, std::max(segments - 1, 0));
    const float y = segments > 0 ? heights[line != 0][k] : 0.0f;
    return local2world(V3(sampleX(i), y, 0.0f));
}

void Terrain::clearSelections() {
    for (int line = 0; line < 2; ++line) {
        selectionStart[line] = EMPTY_START;
        selectionEnd[line] = EMPTY_END;
    }
}

void Terrain::paint() {
    const QelInput* input = qel->input;
    Context* screen = findContextIfAny();
    if (!screen)
        return;
    // Painting covers the stretch between the last two mouse positions, so a fast drag skips no
    // samples.
    const V3 before = world2local(screen->mouseWorldPosPrev);
    const V3 now = world2local(screen->mouseWorldPos);
    int32_t i0 = localIndex(before.x), i1 = localIndex(now.x);
    float y0 = before.y, y1 = now.y;
    if (i1 < i0) {
        std::swap(i0, i1);
        std::swap(y0, y1);
    }
    const bool top = held(input, key::DIK_A);
    const bool bottom = held(input, key::DIK_Z);
    const bool select = held(input, key::DIK_D);
    // A and Z select what they paint, so that S can smooth it afterwards; D selects without
    // changing heights.
    if (top || select) {
        selectionStart[0] = std::min(selectionStart[0], i0);
        selectionEnd[0] = std::max(selectionEnd[0], i1);
    }
    if (bottom || select) {
        selectionStart[1] = std::min(selectionStart[1], i0);
        selectionEnd[1] = std::max(selectionEnd[1], i1);
    }
    // Handled apart because the interpolation below would divide by i1 - i0, which is 0 here.
    if (i0 == i1) {
        if (top)
            storeHeight(i0, y0, KEEP_HEIGHT);
        if (bottom)
            storeHeight(i0, KEEP_HEIGHT, y0);
    } else {
        for (int32_t i = i0; i <= i1; ++i) {
            const float t = std::clamp(static_cast<float>(i - i0) / static_cast<float>(i1 - i0), 0.0f, 1.0f);
            const float y = y0 + t * (y1 - y0);
            if (top)
                storeHeight(i, y, KEEP_HEIGHT);
            if (bottom)
                storeHeight(i, KEEP_HEIGHT, y);
        }
    }
    updateTotalHeight();
    sendChanged();
}

void Terrain::smooth(bool wholeLines) {
    if (wholeLines)
        for (int line = 0; line < 2; ++line) {
            selectionStart[line] = -1;
            selectionEnd[line] = EMPTY_START;
        }
    auto selected = [this](int line, int32_t i) { return i >= selectionStart[line] && i <= selectionEnd[line]; };
    // The end samples stay fixed, having only one neighbour. The pass works in place from left to
    // right: 0, 8, 4, 8 becomes 0, 2, 5, 8, the third value averaging the new 2 with 8.
    for (int32_t i = 1; i <= segments - 2; ++i) {
        const float top = selected(0, i) ? (heights[0][i - 1] + heights[0][i + 1]) / 2.0f : heights[0][i];
        const float bottom = selected(1, i) ? (heights[1][i - 1] + heights[1][i + 1]) / 2.0f : heights[1][i];
        storeHeight(i, top, bottom);
    }
    updateTotalHeight();
    // The range widens by one sample each way after a pass, so repeated smoothing blends further
    // into the surroundings. A whole-line range also stays until it is cleared.
    for (int line = 0; line < 2; ++line) {
        selectionStart[line] -= 1;
        selectionEnd[line] += 1;
    }
    sendChanged();
}

UString Terrain::whyNot(Reshaping) const {
    return "a ground is shaped sample by sample (A, Z and D drags, S smooths), and its strips and plants stand on it "
           "as it is";
}

bool Terrain::onEvent(Event* event) {
    QelInput* input = qel ? qel->input : nullptr;
    if (input && segments >= MIN_SEGMENTS) {
        if (event->code == EVENT_FOCUS_GAINED) {
            clearSelections();
        } else if (event->code == EVENT_POINTER_MOVED && input->modifiers == QelInput::MOD_NONE &&
                   (held(input, key::DIK_A) || held(input, key::DIK_Z) || held(input, key::DIK_D))) {
            paint();
        } else if (event->code == EVENT_KEY) {
            // Shift+D clears the selection, plain S smooths it and Ctrl+S smooths both lines
            // entirely.
            if (held(input, key::DIK_D) && input->modifiers == QelInput::MOD_SHIFT)
                clearSelections();
            else if (input->getKeyRepeated() == key::DIK_S)
                smooth(input->modifiers == QelInput::MOD_CTRL);
        }
    }
    // The base class gets the event even when it was used for shaping.
    return A99Object::onEvent(event);
}

void Terrain::renderObject() {
    A99Object::renderObject();
    if (!isEditMode() || segments < 1)
        return;
    // The upper line runs left to right and the lower one back, so a single strip draws both and
    // joins them at the right end; the left end stays open.
    VertexBuffer outline(2 * segments);
    for (int32_t i = 0; i < segments; ++i) {
        Vertex& t = outline.vertices[i];
        t = Vertex{0.0f, 0.0f, UColor(255, 255, 255, 255), sampleX(i), heights[0][i], 0.0f};
        const int32_t back = segments - 1 - i;
        Vertex& b = outline.vertices[segments + i];
        b = Vertex{0.0f, 0.0f, UColor(128, 128, 128, 255), sampleX(back), heights[1][back], 0.0f};
    }
    countVertexUpdate();
    if (qel->graphics)
        qel->graphics->loadMatrix(xform);
    outline.draw(nullptr, PRIM_LINE_STRIP, 0, -1);

    if (!isEdited(this))
        return;
    Skin* symbol = findResource<Skin>("editor_symbols:2");
    for (int line = 0; line < 2; ++line)
        for (int32_t i = 0; i < segments; ++i) {
            const bool inSelection = i >= selectionStart[line] && i <= selectionEnd[line];
            // The outline is placed by the loaded matrix, whereas the markers add the position
            // themselves.
            drawSkinAt(symbol, V3(sampleX(i) + position.x, heights[line][i] + position.y, position.z),
                       inSelection ? UColor(255, 0, 0, 255) : UColor(255, 255, 255, 255));
        }
}
