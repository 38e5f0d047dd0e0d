#pragma once
// One of the four baskets (look, offsets and slots differ); its construct call builds its slots.
#include "game/pig/Basket.h"

class BasketB : public Basket {
    U3_DECLARE_CLASS()
public:
    BasketB();
    ~BasketB() override;

    void addPropertiesTo(QelBase* list) override;

    // Sends the construct call and runs it here.
    void construct();
    // The proxy and the slots.
    void local_construct();
};
