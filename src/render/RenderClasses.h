#pragma once
// Registers the render library's classes in the class registry (see object/ObjectClasses.h) and
// gives the network library its overlay drawer. Calling it again changes nothing.
void registerRenderClasses();
