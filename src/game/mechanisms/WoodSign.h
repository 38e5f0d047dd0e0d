#pragma once
// A wooden sign: a post with a board on it. The board's picture and place come from the type;
// in the editor, holding A turns the board towards the mouse. No behaviour in play.
#include <cstdint>

#include "game/world/A99Object.h"

class WoodSign : public A99Object {
    U3_DECLARE_CLASS()
public:
    enum TypeEnum : int32_t { TYPE_POST = 0, TYPE_1 = 1, TYPE_2 = 2, TYPE_3 = 3, TYPE_4 = 4, TYPE_COUNT = 5 };
    // The board's place by type, added to the post picture's origin.
    static const V3 BOARD_OFFSET[TYPE_COUNT];

    // The post picture "woodsign:0".
    WoodSign();
    ~WoodSign() override;

    bool onEvent(Event* event) override;
    void addPropertiesTo(QelBase* list) override;
    // The post, then the board: its picture and place by type (a type out of range keeps both),
    // in the sign's frame, turned by decoRotationZ.
    void updateVisuals() override;
    void renderObject() override;
    // The board follows an edit of the type or the turn.
    void onEdited() override;

    // The board.
    Renderable deco;
    TypeEnum type = TYPE_1;
    // The board's turn relative to the post, radians.
    float decoRotationZ = 0.0f;
};
