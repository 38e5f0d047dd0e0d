#pragma once
// The looks shared by the pig and its piglets: a body drawn with separate parts (tail, eyes,
// eyelids, mouth, a face detail, a hat and four legs) that are animated in code. The body rocks
// and the legs swing while walking, the body squashes on hard landings, leans with the ground
// and turns over for a somersault or a faint, the eyes look around and blink, mouth and tail
// play a short animation after a sweet, the hat fades while the winged hat is worn, and the
// whole figure blinks while it is protected after a respawn.
//
// The owner's tick moves the collision point and sets the pose fields (bWalking, facing, squash,
// protectionTime, spin, hatAmount), then calls animate. A piglet is the same figure at 0.6 of
// the size, without mouth and hat.
#include <cstdint>

#include "engine/UString.h"
#include "engine/V3.h"
#include "fx/InterpolatedValue.h"
#include "game/world/PhysicsObject.h"
#include "render/Renderable.h"

class Texture;

class PigVisuals : public PhysicsObject {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum : int32_t {
        TYPE_NONE = 0, // not yet constructed
        TYPE_PIG = 1,
        TYPE_PIGLET_A = 2, // restless: looks around all the time, seldom blinks
        TYPE_PIGLET_B = 3, // sleepy: eyes half closed, looks to one side only
        TYPE_PIGLET_C = 4,
        TYPE_COUNT = 5
    };
    // The size of a piglet against the pig.
    static constexpr float PIGLET_SIZE = 0.6f;
    // The scale the figure plays at, facing right: the pig's, or a piglet's.
    V3 ownScale() const { return ownScaleOf(type); }
    static V3 ownScaleOf(int32_t figure) {
        const float size = figure == TYPE_PIG ? 1.0f : PIGLET_SIZE;
        return V3(size, size, size);
    }
    // Where the figure's place stands above its feet (its physics point) at rest at its own size:
    // a smaller figure keeps its body's bottom on the ground, as animate draws it.
    V3 restOffset() const { return restOffsetOf(type); }

    PigVisuals();
    ~PigVisuals() override;

    void addPropertiesTo(QelBase* list) override;
    // The body's transform and bounds, then every part follows the body's world matrix.
    void updateVisuals() override;
    // The parts in their fixed order; nothing in the blinking-off moments of the protection time.
    void renderObject() override;
    V3 drawnOffset() const override { return V3(drawShift, 0.0f, 0.0f); }

    // Whether a type builds a figure: the pig or one of the piglets (not 0, "not yet
    // constructed", nor one the looks do not know).
    static bool buildsFigure(int32_t type) { return type >= TYPE_PIG && type < TYPE_COUNT; }
    // Why a type given under the name builds no figure, naming those that do; empty when it
    // builds one.
    static UString figureFault(const UString& named, int32_t type);
    // The figure an object of the class is built as when nobody says which: what the editor's
    // class list offers in the construct row of a fresh one.
    virtual TypeEnum figureOfClass() const { return TYPE_PIG; }

    // The replicated form of local_construct (sent to every peer and run here).
    static void sendConstruct(PigVisuals* object, int32_t type);
    // The render proxy, the type, and the piglet skins for a type other than the pig.
    void local_construct(int32_t type);
    // A level file or a joining peer brings the body and its type but not the parts, which only
    // the construct call sets: they are set here from the type.
    void netPostReplicate() override;
    // A type set in the editor (typed into the sheet) builds its figure at once, body and parts,
    // as the construct call builds it and as it plays.
    void onEdited() override;

    // One frame of the looks at game time t: walk cycle, squash, lean and turn, legs, tail,
    // eyes, blinking, mouth and hat. The owner calls it after moving.
    void animate(double t, double dt);
    // Eyes close, mouth opens, the figure rolls onto its back.
    void startFaint();
    // Back on its feet with open eyes and a closed mouth.
    void resetPose();
    // The mouth opens once (after a sweet).
    void startSlurp();
    // The tail and the face detail wobble for a second.
    void startWag();

    // The parts, drawn in the body's frame.
    Renderable tailPart;
    Renderable eyesPart;
    Renderable lidsPart;
    Renderable mouthPart; // the pig only
    Renderable detailPart;
    Renderable hatPart; // the pig only
    Renderable legFrontA;
    Renderable legFrontB;
    Renderable legBackA;
    Renderable legBackB;

    // Animated values.
    InterpolatedValue hatAmount{0, 4.0f, true, false}; // the hat's opacity
    InterpolatedValue eyeLook{2, 4.0f, true, false}; // the eye frame
    InterpolatedValue blink{2, 4.0f, true, false}; // the lid frame, 0 open
    InterpolatedValue mouth{0, 1.5f, true, false}; // the mouth frame
    InterpolatedValue tilt{0, 4.0f, true, true}; // the lean with the ground
    InterpolatedValue spin{2, 2.0f, true, false}; // the extra turn (somersault, faint)

    // How far along x the figure is drawn beside its feet: the pig stands its drawing off a
    // wall its head would otherwise sink into. Only the drawing moves: what it touches and
    // carries is reckoned where it stands.
    float drawShift = 0.0f;
    // How far what the pig wears on its head (the winged hat) is drawn pressed down, so that
    // under a slab it stays out of the slab as the head does.
    float carriedPress = 0.0f;
    float wag = 0.0f;
    float squash = 0.0f;
    double protectionTime = 0.0;
    double eyeTime = 0.0; // game time of the next eye move
    double blinkTime = 0.0; // game time of the next blink
    int32_t facing = 1; // +1 right, -1 left
    float walkPhase = 0.0f; // 0..1
    float walkBlend = 0.0f; // 0 standing .. 1 walking
    bool bWalking = false;
    bool bFainted = false;
    TypeEnum type = TYPE_NONE;

private:
    // The body of the current type, then its parts.
    void buildFigure();
    // The parts' skins and places for the current type and body.
    void setUpParts();
    // Frame v (0..1) of a frame list; null when the list has no frames.
    static Skin* frameOf(Texture* frames, float v);

    Texture* tailFrames = nullptr;
    Texture* eyeFrames = nullptr;
    Texture* lidFrames = nullptr;
    Texture* mouthFrames = nullptr;
    // The type the parts were set up for.
    TypeEnum partsType = TYPE_NONE;
    // restOffset for a figure of the type, with the body the object shows now.
    V3 restOffsetOf(int32_t figure) const;
};
