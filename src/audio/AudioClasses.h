#pragma once
// Registers the audio library's classes in the class registry (see object/ObjectClasses.h).
// Calling it again changes nothing.
void registerAudioClasses();
