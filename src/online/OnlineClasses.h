#pragma once
// Gives the menus the online screens they open (the network wizard and the score upload).
// The online library has no registered classes yet. The game's application object sits below
// this library, so the program calls this itself before start-up. Calling it again changes
// nothing.
void registerOnlineClasses();
