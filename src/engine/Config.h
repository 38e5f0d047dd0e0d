#pragma once
// Names of the edition's files: the edition name "BramboXmasdemo", its version and where
// each per-user and resource file lies.
#include "UString.h"

class Config {
public:
    // The game's name, with which every edition's name starts: "Brambo". A peer whose game
    // identity lacks it plays another game.
    static const char* getGameName();
    static const char* getEditionName(); // "BramboXmasdemo"
    static const char* getVersion(); // "1.11"
    static double getVersionNumber(); // 1.11, as a peer's version is compared
    static UString getWADfile(); // "./BramboXmasdemo.dat"
    static UString getPROname(); // "BramboXmasdemo.pro"
    static UString getHSTname(); // "BramboXmasdemo.hst"
    static UString getCFGname(); // "BramboXmasdemo.cfg"
    static UString getCFGfile(); // user data folder + "BramboXmasdemo.cfg"
    static UString getSTATICCFGfile(); // "./BramboXmasdemo.cfg.static"
    static UString getLOGfile(); // user data folder (flag off) + "BramboXmasdemo.log"
    static UString getCRASHLOGfile(); // user data folder + "crash.BramboXmasdemo.log"
    static UString getCRASHSCREENSHOTfile(); // ... ".jpg"
    static UString getCRASHNETTRAFFICfile(); // user data folder (flag off) + "crash.BramboXmasdemo.net"
};
