#pragma once
// The class registry's contents as the engine knows them.

// Registers the hub's own classes: the console and the descriptors of the engine's singletons
// (their classes live in the engine library, below the registry).
void registerQelClasses();

// Registers the classes of the hub and of every library below it, each library through its own
// registration function, lowest first. The engine object's constructor calls it; the
// application then adds the classes of the libraries above the hub (Global::registerClasses)
// and sorts the registry. Calling it again changes nothing.
void registerEngineClasses();
