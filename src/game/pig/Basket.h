#pragma once
// A basket the pig carries apples in. Free apples that fall into it go into its first empty
// slot, the apples settle into the lowest slots, and near the house it delivers them all and
// goes. It draws its back, then its apples, then its front over them. BasketA to BasketD differ
// only in their look, their offsets and their slots.
#include "game/pig/Cargo.h"
#include "render/Renderable.h"

class Apple;
class BasketSlot;

class Basket : public Cargo {
    U3_DECLARE_CLASS()
public:
    // The house must be within the basket's collision radius plus this to take the apples.
    static constexpr float DELIVERY_DISTANCE = 30.0f;

    Basket();
    ~Basket() override;

    void tick(double time, double dt) override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;
    // Puts the front in the basket's frame.
    void updateVisuals() override;

    // Puts the apple into the first empty slot: false for a spoiled apple, one already in a
    // slot, or when every slot is full.
    static bool takeApple(Basket* basket, Apple* apple);

    // The live slots in slot order.
    BasketSlot* slotAt(int index);
    int slotCount();
    BasketSlot* firstEmptySlot();
    // How many apples the slots hold.
    int appleCount();

    // Shows the front of the basket over the apples.
    Renderable front;
    // The slots, in slot order.
    QelBase slots;

protected:
    // The skins of back and front; the front sits at the back skin's origin point.
    void setLook(const char* backSkin, const char* frontSkin);
    // The construct call's work: the proxy, then a slot at each location, in order.
    void buildSlots(const V3* locations, int count);

private:
    void settle();
    void fill();
    void deliver();
};
