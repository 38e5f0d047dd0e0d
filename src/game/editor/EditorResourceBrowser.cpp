#include "game/editor/EditorResourceBrowser.h"

#include "engine/DisplayInfo.h"
#include "scene/Camera.h"

EditorResourceBrowser::EditorResourceBrowser() { clearColour = UColor(64, 0, 64, 255); }

EditorResourceBrowser::~EditorResourceBrowser() {}

void EditorResourceBrowser::browse(QelBase* object, QelBase** field, RuntimeClass* wanted) {
    filterText = UString();
    editedObject = object;
    targetField = field;
    if (wanted != resourceClass) {
        resourceClass = wanted;
        if (pCamera) {
            pCamera->position.x = pCamera->position.y = 0.0f;
            pCamera->target.x = pCamera->target.y = 0.0f;
        }
    }
    if (pCamera)
        pCamera->position.z = -static_cast<float>(static_cast<int32_t>(getDisplayInfo().screenWidth) / 2);
}
