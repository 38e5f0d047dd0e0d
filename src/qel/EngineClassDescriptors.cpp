// Class descriptors of the engine's singletons that are not objects of the tree: registered
// under their own names, without a parent class and without a factory. Their classes live in
// the engine library, below the class registry, so the hub registers them.
#include "object/RuntimeClass.h"

namespace {
RuntimeClass qelClass(RuntimeClass::hashName("Qel"), "Qel", nullptr, nullptr);
RuntimeClass loggerClass(RuntimeClass::hashName("Logger"), "Logger", nullptr, nullptr);
RuntimeClass errorManagerClass(RuntimeClass::hashName("ErrorManager"), "ErrorManager", nullptr, nullptr);
RuntimeClass timeKeeperClass(RuntimeClass::hashName("TimeKeeper"), "TimeKeeper", nullptr, nullptr);
RuntimeClass fileManagerClass(RuntimeClass::hashName("FileManager"), "FileManager", nullptr, nullptr);
RuntimeClass resourceManagerClass(RuntimeClass::hashName("ResourceManager"), "ResourceManager", nullptr, nullptr);
RuntimeClass qelInputClass(RuntimeClass::hashName("QelInput"), "QelInput", nullptr, nullptr);
} // namespace
