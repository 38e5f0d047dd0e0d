// The audio callback must not reach the allocator: count every allocation made while mixing.
// The replaced operators pair malloc with free themselves.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "OggFixture.h"
#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"
#include "audio/MixerOGGstream.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

void* operator new(size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations++;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

TEST(MixerAllocation, MixAllocatesNothing) {
    SDL_AudioSpec spec = {};
    spec.freq = 44100;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = 1024;
    spec.size = 4096;
    Mixer mixer(spec);
    std::string sound = oggfixture::toneFile(1, 22050, 3000);
    std::string music = oggfixture::toneFile(2, 32000, 70000);
    MixerOGGstatic s(sound.data(), int32_t(sound.size()), "s.ogg", true, 8);
    MixerOGGstream m(music.data(), int32_t(music.size()), "m.ogg", true, 1);
    for (int i = 0; i < 4; i++) {
        int id = mixer.play(&s, false);
        mixer.setVolume(id, 0.2f, 0.5);
        mixer.start(id);
    }
    mixer.start(mixer.play(&m, true));
    std::vector<uint8_t> device(spec.size);
    counting = true;
    // Long enough for the stream to decode several blocks and loop.
    for (int i = 0; i < 200; i++)
        mixer.mix(device.data(), int(device.size()));
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
