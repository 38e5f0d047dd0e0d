#pragma once
// Registers the object library's classes in the class registry, and lists memory files among the
// live objects (QelBase::listMemoryFiles). Every library with registered classes exports one
// such function; the hub calls them lowest library first (registerEngineClasses) before the
// registry is sorted. Calling it again changes nothing.
void registerObjectClasses();
