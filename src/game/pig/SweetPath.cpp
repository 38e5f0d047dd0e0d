#include "game/pig/SweetPath.h"

#include <algorithm>
#include <cstdint>

#include "app/ControlKeys.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/pig/Sweet.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/Event.h"
#include "object/PropertyInt.h"
#include "object/Resources.h"
#include "render/Renderable.h"
#include "render/Texture.h"

U3_IMPLEMENT_CLASS_ID(SweetPath, 0xe9a63c55u, BezierPath, BasicLink)

SweetPath::SweetPath() = default;

SweetPath::~SweetPath() = default;

void SweetPath::addPropertiesTo(QelBase* list) {
    BezierPath::addPropertiesTo(list);
    // A row of no sweets or fewer makes none; the type of each sweet is held to the types there
    // are when it is made, whatever the row's first type and difference.
    list->add(new PropertyInt("sweetInstances", 0, &sweetInstances, INT32_MIN, MAX_INSTANCES));
    list->add(new PropertyInt("sweetType", 0, &sweetType));
    list->add(new PropertyInt("sweetTypeDelta", 0, &sweetTypeDelta));
}

float SweetPath::sweetAlpha(int i) const {
    // A row of one would divide 0 by 0: it stands at the start.
    if (sweetInstances <= 1)
        return 0.0f;
    return static_cast<float>(i) / static_cast<float>(sweetInstances - 1);
}

int SweetPath::sweetTypeAt(int i) const {
    // The sum in 64 bits: the difference is the designer's to step without end.
    const float first = static_cast<float>(sweetType);
    const float last = static_cast<float>(static_cast<int64_t>(sweetType) + sweetTypeDelta);
    const float between = first + (last - first) * sweetAlpha(i);
    // Held to the types before it becomes an int, which a far difference would not fit.
    const double t = std::clamp(static_cast<double>(between) + 0.5, 0.0, static_cast<double>(Sweet::TYPE_COUNT - 1));
    return static_cast<int>(t);
}

void SweetPath::netPostReplicateGlobal() {
    BezierPath::netPostReplicateGlobal();
    GameController* GC = GameController::current();
    if (!GC || GC->isEditMode() || !hasSegments())
        return;
    makeSweets();
}

void SweetPath::makeSweets() {
    GameController* GC = GameController::current();
    NetRole* role = NetRole::current();
    if (!role || !GC->sweetList)
        return;
    for (int i = 0; i < sweetInstances; ++i) {
        Sweet* sweet = new Sweet();
        role->registerObject(sweet, 0);
        sweet->sendConstruct();
        sweet->netCallNetPostReplicate();
        sweet->netCallNetPostReplicateGlobal();
        sweet->homeList->netAdd(sweet);
        sweet->refPosition = local2world(evaluate(sweetAlpha(i), nullptr));
        sweet->setPosition(sweet->refPosition);
        sweet->setType(sweetTypeAt(i));
        // The row draws where the path draws.
        sweet->setProxyParent(this);
    }
}

bool SweetPath::onEvent(Event* event) {
    const QelInput* in = qel ? qel->input : nullptr;
    if (event->code == EVENT_KEY && in && in->modifiers == QelInput::MOD_NONE) {
        // Each step stays within what an int holds: a level may bring any value.
        if (isKeyPressed(key::DIK_2)) {
            sweetType = sweetType >= Sweet::TYPE_COUNT - 1 ? Sweet::TYPE_COUNT - 1 : sweetType + 1;
            return true;
        }
        if (isKeyPressed(key::DIK_1)) {
            sweetType = sweetType <= 0 ? 0 : sweetType - 1;
            return true;
        }
        if (isKeyPressed(key::DIK_W)) {
            sweetInstances = sweetInstances >= MAX_INSTANCES ? MAX_INSTANCES : sweetInstances + 1;
            return true;
        }
        if (isKeyPressed(key::DIK_Q)) {
            sweetInstances = sweetInstances <= 0 ? 0 : sweetInstances - 1;
            return true;
        }
        if (isKeyPressed(key::DIK_Z)) {
            sweetTypeDelta = sweetTypeDelta == INT32_MIN ? INT32_MIN : sweetTypeDelta - 1;
            return true;
        }
        if (isKeyPressed(key::DIK_X)) {
            sweetTypeDelta = sweetTypeDelta == INT32_MAX ? INT32_MAX : sweetTypeDelta + 1;
            return true;
        }
    }
    return BezierPath::onEvent(event);
}

void SweetPath::renderObject() {
    BezierPath::renderObject();
    if (!isEditMode() || bHidden || !hasSegments())
        return;
    // The row as it will be made at the next load.
    Texture* frames = findResource<Texture>("sweets");
    for (int i = 0; i < sweetInstances; ++i) {
        const int t = sweetTypeAt(i);
        if (t >= static_cast<int>(frames->skins.size()))
            continue;
        V3 at = local2world(evaluate(sweetAlpha(i), nullptr));
        Renderable preview;
        preview.bSkipVisibility = true;
        preview.set(frames->skins[t], &at, nullptr, nullptr);
        preview.draw();
    }
}
