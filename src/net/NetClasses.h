#pragma once
// Registers the network library's classes and remote calls in the class registry (see
// object/ObjectClasses.h), and gives the object model its hooks to the current role. Calling it
// again changes nothing.
void registerNetClasses();
