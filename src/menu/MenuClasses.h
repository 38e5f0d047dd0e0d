#pragma once
// Registers the menu framework's classes in the class registry. The hub cannot call a library above it: the application object calls
// this from its registerClasses (see app/Global.h). Calling it again changes nothing.
void registerMenuClasses();
