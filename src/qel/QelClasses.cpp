#include "qel/QelClasses.h"

#include "audio/AudioClasses.h"
#include "net/NetClasses.h"
#include "object/ObjectClasses.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "qel/Console.h"
#include "render/RenderClasses.h"
#include "scene/SceneClasses.h"

// Class descriptors of the engine's singletons that are not objects of the tree: registered
// under their own names, without a parent class and without a factory. Their classes live in
// the engine library, below the class registry, so the hub registers them.
namespace {
RuntimeClass qelClass(RuntimeClass::hashName("Qel"), "Qel", nullptr, nullptr);
RuntimeClass loggerClass(RuntimeClass::hashName("Logger"), "Logger", nullptr, nullptr);
RuntimeClass errorManagerClass(RuntimeClass::hashName("ErrorManager"), "ErrorManager", nullptr, nullptr);
RuntimeClass timeKeeperClass(RuntimeClass::hashName("TimeKeeper"), "TimeKeeper", nullptr, nullptr);
RuntimeClass fileManagerClass(RuntimeClass::hashName("FileManager"), "FileManager", nullptr, nullptr);
RuntimeClass resourceManagerClass(RuntimeClass::hashName("ResourceManager"), "ResourceManager", nullptr, nullptr);
RuntimeClass qelInputClass(RuntimeClass::hashName("QelInput"), "QelInput", nullptr, nullptr);
} // namespace

void registerQelClasses() {
    RuntimeClassManager::getInstance()->registerClasses({&qelClass, &loggerClass, &errorManagerClass, &timeKeeperClass,
                                                         &fileManagerClass, &resourceManagerClass, &qelInputClass,
                                                         Console::classDescriptor()});
}

void registerEngineClasses() {
    // The effects library is not linked into the hub (a program that links it registers its
    // classes itself), and the language library has no registered classes.
    registerObjectClasses();
    registerNetClasses();
    registerSceneClasses();
    registerRenderClasses();
    registerAudioClasses();
    registerQelClasses();
}
