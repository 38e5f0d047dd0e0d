/*
 * Builds the names and paths of the edition's files from one edition name, so changing that string
 * renames all of them together. Resource files lie relative to the working directory, per-user
 * ones in the folder from getUserDataPath.
 */
#include "engine/Config.h"

#include "engine/Platform.h"

// The one place of the game's name, its edition and its version: every other part asks here.
#define GAME_NAME "Brambo"
static const char* const EDITION = GAME_NAME "Xmasdemo";

const char* Config::getGameName() { return GAME_NAME; }
const char* Config::getEditionName() { return EDITION; }
const char* Config::getVersion() { return "1.11"; }
// Parsed from the version text so the two cannot disagree; the text must stay a plain decimal
// number, as a third part like 1.11.2 would not parse whole.
double Config::getVersionNumber() { return stringToDouble(getVersion()); }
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
