#pragma once
// Registers the network library's classes and remote calls in the class registry (see
// object/ObjectClasses.h). Calling it again changes nothing.
void registerNetClasses();
