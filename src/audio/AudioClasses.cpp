/*
 * Hands the descriptors of the three audio classes to the shared class registry in one call.
 */
#include "audio/AudioClasses.h"

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "object/RuntimeClassManager.h"

void registerAudioClasses() {
    RuntimeClassManager::getInstance()->registerClasses(
        {QelAudio::classDescriptor(), Sound::classDescriptor(), SoundChannel::classDescriptor()});
}
