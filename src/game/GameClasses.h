#pragma once
// Registers the game library's classes and remote calls in the class registry (see
// object/ObjectClasses.h) and installs the level's screens and contents, through which the world
// reaches the classes above it (GameController::screens and contents). Calling it again changes
// nothing.
void registerGameClasses();
