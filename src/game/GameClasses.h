#pragma once
// Registers the game library's classes and remote calls in the class registry (see
// object/ObjectClasses.h) and fills in the hooks through which the world reaches the level's
// screens. Calling it again changes nothing.
void registerGameClasses();
