#include "engine/Config.h"

#include "engine/Platform.h"

static const char* const EDITION = "BramboXmasdemo";

const char* Config::getEditionName() { return EDITION; }
const char* Config::getVersion() { return "1.11"; }
UString Config::getWADfile() { return formatString("./%s.dat", EDITION); }
UString Config::getPROname() { return formatString("%s.pro", EDITION); }
UString Config::getHSTname() { return formatString("%s.hst", EDITION); }
UString Config::getCFGname() { return formatString("%s.cfg", EDITION); }
UString Config::getCFGfile() { return getUserDataPath(true) + getCFGname(); }
UString Config::getSTATICCFGfile() { return formatString("./%s.cfg.static", EDITION); }
UString Config::getLOGfile() { return getUserDataPath(false) + EDITION + ".log"; }
UString Config::getCRASHLOGfile() { return getUserDataPath(true) + "crash." + EDITION + ".log"; }
UString Config::getCRASHSCREENSHOTfile() { return getUserDataPath(true) + "crash." + EDITION + ".jpg"; }
UString Config::getCRASHNETTRAFFICfile() { return getUserDataPath(false) + "crash." + EDITION + ".net"; }
