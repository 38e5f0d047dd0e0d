/*
 * Hands the camera and context class descriptors to the class manager's single instance.
 */
#include "scene/SceneClasses.h"

#include "object/RuntimeClassManager.h"
#include "scene/Camera.h"
#include "scene/Context.h"

void registerSceneClasses() {
    RuntimeClassManager::getInstance()->registerClasses({Camera::classDescriptor(), Context::classDescriptor()});
}
