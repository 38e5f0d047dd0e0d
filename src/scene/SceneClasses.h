#pragma once
// Registers the scene library's classes in the class registry (see object/ObjectClasses.h).
// Calling it again changes nothing.
void registerSceneClasses();
