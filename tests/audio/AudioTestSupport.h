#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "audio/Mixer.h"
#include "audio/QelAudio.h"

// Plays the part of SDL's audio thread: closes the device (which waits for SDL's thread to end)
// and then runs the device's callback on the test's own thread, buffer by buffer, so that what
// the device plays is known exactly, without waiting on real time.
class CallbackPump {
public:
    explicit CallbackPump(QelAudio* audio) : audio(audio) { SDL_CloseAudio(); }
    int bufferBytes() const { return static_cast<int>(audio->mixer->spec.size); }
    // The next buffers the device would play, as 16-bit samples.
    std::vector<int16_t> pull(int buffers) {
        std::vector<int16_t> out;
        std::vector<uint8_t> bytes(static_cast<size_t>(bufferBytes()));
        for (int b = 0; b < buffers; b++) {
            QelAudio::callback(audio, bytes.data(), bufferBytes());
            for (size_t i = 0; i + 1 < bytes.size(); i += 2)
                out.push_back(static_cast<int16_t>(bytes[i] | bytes[i + 1] << 8));
        }
        return out;
    }

private:
    QelAudio* audio;
};
