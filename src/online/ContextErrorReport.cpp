#include "online/ContextErrorReport.h"

#include "engine/Config.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"

ContextErrorReport::ContextErrorReport() { bDeleteWhenClosed = true; }

void ContextErrorReport::tickContents(double time, double dt) {
    bCloseRequested = true;
    Context::tickContents(time, dt);
}

bool ContextErrorReport::crashLogExists() { return qel->fileManager->existsOnDisk(Config::getCRASHLOGfile()); }
