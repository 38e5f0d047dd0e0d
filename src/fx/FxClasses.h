#pragma once
// Registers the effects library's classes in the class registry (see object/ObjectClasses.h).
// Calling it again changes nothing.
void registerFxClasses();
