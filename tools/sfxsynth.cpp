// Makes the game's sounds and music: every sound and music file of the load list
// (data/manifest.txt), synthesised and encoded as Ogg Vorbis into a folder that the archive
// builder packs. Sounds last 0.5 s at most; looping ones are made of whole cycles so that
// they repeat without a seam. Music tracks are whole bars whose every note has faded out at
// its end, so that the loop has no click; the silence track is silent.
//
//   u3_sfxsynth <manifest> <output folder>
//
// Everything is computed from fixed formulas and fixed random seeds, so every build makes the
// same files. The files are encoded in parallel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include "Manifest.h"
#include "oggenc/OggEncoder.h"

namespace fs = std::filesystem;

namespace {

const double kTau = 6.283185307179586;

// A small deterministic noise source (xorshift), uniform in -1..1.
struct Noise {
    uint32_t state = 0x2545F491u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> render(int rate, double seconds, const std::function<float(double t, int i)>& f) {
    int n = int(std::lround(rate * seconds));
    std::vector<float> v(static_cast<size_t>(n));
    for (int i = 0; i < n; i++)
        v[static_cast<size_t>(i)] = f(double(i) / rate, i);
    return v;
}

// A short linear fade at both ends so that nothing clicks.
void softEdges(std::vector<float>& v, int rate, double seconds = 0.003) {
    size_t n = std::min(v.size() / 2, size_t(rate * seconds));
    for (size_t i = 0; i < n; i++) {
        float g = float(i) / float(n);
        v[i] *= g;
        v[v.size() - 1 - i] *= g;
    }
}

struct Output {
    fs::path folder;
    int written = 0;
    std::mutex mutex;
    bool write(const std::string& name, int channels, int rate, std::vector<float> samples) {
        // Nothing may clip: a louder mix is scaled down to a peak of 0.9.
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        if (peak > 0.9f)
            for (float& s : samples)
                s *= 0.9f / peak;
        fs::path path = folder / name;
        std::error_code ec; // another thread may make the folder at the same time
        fs::create_directories(path.parent_path(), ec);
        std::string bytes = encodeOgg(channels, rate, samples, 0.3f);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            fprintf(stderr, "u3_sfxsynth: cannot write %s\n", path.string().c_str());
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex);
        written++;
        return true;
    }
};

std::vector<float> click(int rate) {
    Noise noise;
    auto v = render(rate, 0.03, [&](double t, int) {
        double env = std::exp(-t * 250.0);
        return float(env * (0.5 * std::sin(kTau * 2000.0 * t) + 0.3 * noise.next()));
    });
    softEdges(v, rate, 0.001);
    return v;
}

std::vector<float> pop(int rate) {
    double phase = 0.0;
    auto v = render(rate, 0.09, [&](double t, int) {
        double hz = 200.0 + 700.0 * std::exp(-t * 40.0);
        phase += kTau * hz / rate;
        return float(0.7 * std::exp(-t * 35.0) * std::sin(phase));
    });
    softEdges(v, rate);
    return v;
}

// Half a second of buzzing that loops without a seam: a whole number of wing beats, vibrato
// and tremolo cycles.
std::vector<float> buzz(int rate) {
    return render(rate, 0.5, [&](double t, int) {
        double vibrato = 0.004 * std::sin(kTau * 6.0 * t);
        double x = 180.0 * t + vibrato * 180.0 / 6.0;
        double saw = 2.0 * (x - std::floor(x)) - 1.0;
        double tremolo = 0.8 + 0.2 * std::sin(kTau * 4.0 * t);
        return float(0.25 * tremolo * (saw * 0.6 + 0.4 * std::sin(kTau * x)));
    });
}

std::vector<float> splash(int rate) {
    Noise noise;
    float low = 0.0f;
    auto v = render(rate, 0.4, [&](double t, int) {
        low += 0.25f * (noise.next() - low); // a gentle low-pass
        double env = t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) * 9.0);
        return float(0.8 * env * low + 0.1 * env * std::sin(kTau * (600.0 - 500.0 * t) * t));
    });
    softEdges(v, rate);
    return v;
}

double bell(double t, double hz) {
    if (t < 0.0)
        return 0.0;
    return std::exp(-t * 4.0) * (std::sin(kTau * hz * t) + 0.4 * std::sin(kTau * hz * 2.76 * t) * std::exp(-t * 6.0) +
                                 0.2 * std::sin(kTau * hz * 5.4 * t) * std::exp(-t * 10.0));
}

std::vector<float> jingle(int rate) {
    auto v = render(rate, 0.5, [&](double t, int) {
        return float(0.3 * (bell(t, 1046.5) + bell(t - 0.08, 1318.5) + bell(t - 0.16, 1568.0)) *
                     std::min(1.0, (0.5 - t) / 0.1));
    });
    softEdges(v, rate);
    return v;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// ---- Building blocks of the other effects ---------------------------------------------------

// A tone gliding from f0 to f1 (exponentially), with an attack and an exponential decay; wave 0
// sine, 1 triangle-ish (sine with its third harmonic), 2 square-ish.
std::vector<float> tone(int rate, double seconds, double f0, double f1, double decay, int wave = 0,
                        double vibratoHz = 0.0, double vibratoDepth = 0.0) {
    double phase = 0.0;
    auto v = render(rate, seconds, [&](double t, int) {
        double k = t / seconds;
        double hz = f0 * std::pow(f1 / f0, k) * (1.0 + vibratoDepth * std::sin(kTau * vibratoHz * t));
        phase += kTau * hz / rate;
        double s = std::sin(phase);
        if (wave == 1)
            s = s - std::sin(3 * phase) / 9.0;
        else if (wave == 2)
            s = std::tanh(3.0 * s);
        double env = std::min(1.0, t / 0.005) * std::exp(-t * decay);
        return float(0.6 * env * s);
    });
    softEdges(v, rate);
    return v;
}

// Noise through a one-pole low-pass (0 < smooth <= 1: smaller is darker), with an attack and an
// exponential decay.
std::vector<float> noise(int rate, double seconds, double smooth, double decay, double attack = 0.003,
                         uint32_t seed = 1) {
    Noise n;
    n.state ^= seed * 0x9E3779B9u;
    float low = 0.0f;
    auto v = render(rate, seconds, [&](double t, int) {
        low += float(smooth) * (n.next() - low);
        double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        return float(env * low * (1.5 / std::sqrt(smooth)));
    });
    softEdges(v, rate);
    return v;
}

std::vector<float> mix(std::vector<float> a, const std::vector<float>& b, double bGain = 1.0, double bDelay = 0.0,
                       int rate = 22050) {
    size_t offset = size_t(bDelay * rate);
    if (a.size() < offset + b.size())
        a.resize(offset + b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); i++)
        a[offset + i] += float(bGain * b[i]);
    return a;
}

// Notes one after another, each a short tone.
std::vector<float> notes(int rate, const std::vector<int>& midi, double step, double decay, int wave = 1) {
    std::vector<float> v;
    for (size_t i = 0; i < midi.size(); i++)
        v = mix(v,
                tone(rate, std::min(0.5 - step * double(i), step * 2.5), midiHz(midi[i]), midiHz(midi[i]), decay, wave),
                0.7, step * double(i), rate);
    return v;
}

// A sound that loops: a whole number of pulses of the given sound, evenly spaced over the length.
std::vector<float> pulses(int rate, double seconds, int count, const std::vector<float>& pulse) {
    std::vector<float> v(size_t(std::lround(seconds * rate)), 0.0f);
    size_t spacing = v.size() / size_t(count);
    for (int i = 0; i < count; i++)
        for (size_t k = 0; k < pulse.size() && k < spacing; k++)
            v[size_t(i) * spacing + k] += pulse[k];
    return v;
}

// Steady noise for half a second that loops: the end is cross-faded into the start.
std::vector<float> noiseLoop(int rate, double smooth, uint32_t seed, double wobbleHz, double wobble) {
    const size_t n = size_t(rate / 2), fade = size_t(rate / 20);
    // The loop reads from fade / 2 up to n + fade / 2 + fade: 0.575 s. The raw noise runs a little
    // longer, so its own faded end stays outside what is read.
    std::vector<float> raw = noise(rate, 0.6, smooth, 0.0, 0.001, seed);
    if (raw.size() < n + fade / 2 + fade)
        throw std::logic_error("noiseLoop: the raw noise is too short for the loop");
    std::vector<float> v(n);
    for (size_t i = 0; i < n; i++) {
        float s = raw[i + fade / 2];
        if (i < fade) { // the tail beyond the loop fades in over the head
            float g = float(i) / float(fade);
            s = s * g + raw[i + fade / 2 + n] * (1.0f - g);
        }
        v[i] = s * float(1.0 - wobble + wobble * std::sin(kTau * wobbleHz * double(i) / rate));
    }
    return v;
}

using Recipe = std::function<std::vector<float>(int rate)>;

// The recipe of each sound file, by its name without folder and extension.
const std::map<std::string, Recipe>& recipes() {
    static const std::map<std::string, Recipe> table = {
        {"clickXP", click},
        {"pop", pop},
        {"typewriter",
         [](int r) { return mix(noise(r, 0.05, 0.9, 120, 0.001, 3), tone(r, 0.03, 2500, 2200, 150), 0.5); }},
        {"bee", buzz},
        {"birds",
         [](int r) {
             auto chirp = tone(r, 0.08, 2800, 4200, 20, 0, 30, 0.05);
             auto two = mix(chirp, tone(r, 0.07, 3600, 2600, 25), 0.8, 0.12, r);
             return pulses(r, 0.5, 1, two);
         }},
        {"waterfall", [](int r) { return noiseLoop(r, 0.5, 7, 4.0, 0.15); }},
        {"snailWalk", [](int r) { return noiseLoop(r, 0.05, 8, 4.0, 0.6); }},
        {"hedgehogSqueak", [](int r) { return pulses(r, 0.5, 2, tone(r, 0.12, 1800, 2600, 12, 2)); }},
        {"geyserErupt", [](int r) { return noiseLoop(r, 0.7, 9, 8.0, 0.2); }},
        {"geyserRumble", [](int r) { return mix(noise(r, 0.5, 0.03, 4, 0.05, 10), tone(r, 0.5, 50, 40, 4), 0.6); }},
        {"waterSplashSmall", splash},
        {"waterSplashLarge",
         [](int r) { return mix(noise(r, 0.5, 0.3, 6, 0.01, 11), tone(r, 0.4, 400, 150, 8), 0.3); }},
        {"mudSplash", [](int r) { return mix(noise(r, 0.35, 0.08, 10, 0.01, 12), tone(r, 0.2, 180, 90, 15), 0.5); }},
        {"explosion", [](int r) { return mix(noise(r, 0.5, 0.2, 7, 0.002, 13), tone(r, 0.5, 90, 35, 6), 0.9); }},
        {"magicHat",
         [](int r) {
             return notes(r, {72, 76, 79, 84, 88}, 0.07, 10);
         }},
        {"umbrellaOpen",
         [](int r) {
             auto v = noise(r, 0.3, 0.4, 0.0, 0.15, 14);
             softEdges(v, r, 0.1);
             return v;
         }},
        {"footstepDirt", [](int r) { return noise(r, 0.12, 0.1, 35, 0.002, 15); }},
        {"footstepLeaves", [](int r) { return noise(r, 0.18, 0.6, 25, 0.004, 16); }},
        {"footstepSnow", [](int r) { return noise(r, 0.16, 0.3, 28, 0.01, 17); }},
        {"footstepStone",
         [](int r) { return mix(noise(r, 0.08, 0.7, 60, 0.001, 18), tone(r, 0.06, 900, 700, 60), 0.4); }},
        {"footstepWood",
         [](int r) { return mix(tone(r, 0.15, 220, 200, 30, 1), noise(r, 0.05, 0.5, 80, 0.001, 19), 0.5); }},
        {"drawbridgeRaise", [](int r) { return tone(r, 0.5, 110, 160, 1.0, 2, 25, 0.08); }},
        {"drawbridgeLower", [](int r) { return tone(r, 0.5, 160, 100, 1.0, 2, 25, 0.08); }},
        {"switchButton", click},
        {"switchRaise", [](int r) { return tone(r, 0.25, 300, 700, 4, 1); }},
        {"switchLower", [](int r) { return tone(r, 0.25, 700, 300, 4, 1); }},
        {"switchActivate",
         [](int r) {
             return notes(r, {67, 74}, 0.1, 12, 2);
         }},
        {"rotatorGear",
         [](int r) {
             return pulses(r, 0.5, 6, mix(noise(r, 0.02, 0.9, 200, 0.001, 20), tone(r, 0.02, 1500, 1400, 150)));
         }},
        {"sweetPickup",
         [](int r) {
             return notes(r, {84, 91}, 0.05, 18);
         }},
        {"secretArea",
         [](int r) {
             return notes(r, {67, 71, 74, 79, 83}, 0.08, 6);
         }},
        {"pigletJump", [](int r) { return tone(r, 0.2, 600, 1200, 10, 1); }},
        {"pigFaint", [](int r) { return tone(r, 0.5, 500, 120, 3, 1, 8, 0.08); }},
        {"pigJump", [](int r) { return tone(r, 0.25, 300, 700, 8, 1); }},
        {"pigSlurp", [](int r) { return mix(noise(r, 0.3, 0.15, 5, 0.05, 21), tone(r, 0.3, 250, 500, 6), 0.4); }},
        {"pigCarry", [](int r) { return tone(r, 0.2, 140, 110, 10, 2, 20, 0.1); }},
        {"pigSpawn",
         [](int r) {
             return notes(r, {72, 79, 84}, 0.06, 14);
         }},
        {"horseIdle", [](int r) { return noise(r, 0.35, 0.2, 8, 0.05, 22); }},
        {"horseAlert", [](int r) { return tone(r, 0.5, 700, 450, 3, 2, 12, 0.06); }},
        {"horseDigest", [](int r) { return pulses(r, 0.5, 3, tone(r, 0.12, 90, 70, 20, 2)); }},
        {"frogIdle", [](int r) { return pulses(r, 0.4, 2, tone(r, 0.12, 220, 180, 15, 2, 40, 0.2)); }},
        {"frogAlert", [](int r) { return tone(r, 0.2, 300, 420, 8, 2, 40, 0.2); }},
        {"frogDigest", [](int r) { return pulses(r, 0.45, 3, tone(r, 0.1, 110, 80, 25, 2)); }},
        {"frogAttack",
         [](int r) { return mix(tone(r, 0.12, 2000, 300, 20), noise(r, 0.06, 0.9, 80, 0.001, 23), 0.3); }},
        {"fishIdle", [](int r) { return pulses(r, 0.45, 3, tone(r, 0.06, 500, 1100, 40)); }},
        {"wormDie", [](int r) { return tone(r, 0.35, 1500, 400, 5, 1); }},
        {"rabbitAppear", [](int r) { return mix(pop(r), tone(r, 0.12, 900, 1400, 20), 0.4, 0.03, r); }},
        {"appleBite", [](int r) { return pulses(r, 0.25, 3, noise(r, 0.06, 0.8, 60, 0.001, 24)); }},
        {"appleMud", [](int r) { return noise(r, 0.25, 0.06, 14, 0.01, 25); }},
        {"appleAcid", [](int r) { return noise(r, 0.45, 1.0, 5, 0.02, 26); }},
        {"appleWorm", [](int r) { return tone(r, 0.2, 1200, 1800, 10, 1, 20, 0.05); }},
        {"appleBasket",
         [](int r) { return mix(tone(r, 0.15, 160, 140, 25, 1), noise(r, 0.05, 0.3, 80, 0.001, 27), 0.6); }},
        {"appleSquish", [](int r) { return mix(noise(r, 0.2, 0.1, 18, 0.005, 28), tone(r, 0.15, 300, 120, 15), 0.4); }},
        {"appleBounce", [](int r) { return tone(r, 0.12, 350, 250, 30, 1); }},
        {"appleBig", [](int r) { return tone(r, 0.2, 150, 90, 18, 1); }},
        {"appleCollect",
         [](int r) {
             return notes(r, {79, 84, 88}, 0.05, 16);
         }},
        {"doorOpen", [](int r) { return tone(r, 0.45, 180, 320, 2, 2, 30, 0.05); }},
        {"doorClose",
         [](int r) { return mix(tone(r, 0.2, 300, 200, 6, 2), noise(r, 0.15, 0.2, 40, 0.001, 29), 0.8, 0.15, r); }},
        {"springboard", [](int r) { return tone(r, 0.4, 200, 500, 6, 0, 14, 0.15); }},
        {"bellsmall", jingle},
        {"vibe",
         [](int r) {
             return notes(r, {60, 64, 67, 71}, 0.05, 4, 0);
         }},
        {"saveProgress",
         [](int r) {
             return notes(r, {76, 81}, 0.12, 8);
         }},
        {"fireworkbang",
         [](int r) {
             return mix(noise(r, 0.45, 0.5, 9, 0.001, 30), pulses(r, 0.4, 5, noise(r, 0.02, 1.0, 150, 0.001, 31)), 0.4,
                        0.1, r);
         }},
        {"win",
         [](int r) {
             return notes(r, {60, 64, 67, 72}, 0.1, 6);
         }},
        {"lose",
         [](int r) {
             return notes(r, {67, 63, 60, 55}, 0.1, 6);
         }},
    };
    return table;
}

// ---- Music ------------------------------------------------------------------------------------

struct Tune {
    double bpm;
    int chords[4][3];
    int pattern[8]; // arpeggio steps over two beats: index into the chord (3 = the octave)
    double brightness; // share of the second harmonic in the pluck
    int bassEvery; // bass note every so many eighths
};

// A looping tune in stereo: four chords of two bars each, a bass line, a plucked arpeggio and a
// soft pad. Every note fades out before the next one starts and the pad swells and fades with
// each chord, so the signal is silent at the loop point: the track repeats without a click.
std::vector<float> music(int rate, double seconds, const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    const double eighthLen = beat / 2;
    const double chordLen = 8 * beat;
    const int chordsInTrack = std::max(1, int(std::floor(seconds / chordLen)));
    const int frames = int(std::lround(chordsInTrack * chordLen * rate));
    std::vector<float> v(size_t(frames) * 2);
    for (int i = 0; i < frames; i++) {
        double t = double(i) / rate;
        int eighth = int(t / eighthLen);
        double inEighth = t - eighth * eighthLen;
        int chordIndex = int(t / chordLen);
        double inChord = t - chordIndex * chordLen;
        const int* c = tune.chords[chordIndex % 4];
        int variation = (chordIndex / 4) % 2;
        double release = std::min(1.0, (eighthLen - inEighth) / 0.02);
        // Bass.
        double bass = 0.0;
        int bassStep = eighth % tune.bassEvery;
        double inBass = bassStep * eighthLen + inEighth;
        double bassLen = tune.bassEvery * eighthLen;
        double bassHz = midiHz(c[0] - 24 + (((eighth / tune.bassEvery) % 2) ? 7 : 0));
        bass = 0.33 * std::exp(-inBass * 3.0) * std::min(1.0, (bassLen - inBass) / 0.02) *
               std::sin(kTau * bassHz * inBass);
        // Arpeggio.
        int step = tune.pattern[eighth % 8];
        int note = (step == 3 ? c[0] + 12 : c[step]) + 12 + (variation && eighth % 8 == 5 ? 12 : 0);
        double hz = midiHz(note);
        double pluck = 0.18 * std::exp(-inEighth * 7.0) * release *
                       (std::sin(kTau * hz * inEighth) + tune.brightness * std::sin(kTau * 2.0 * hz * inEighth));
        // Pad.
        double swell = std::sin(kTau * 0.5 * inChord / chordLen);
        double pad = 0.0;
        for (int k = 0; k < 3; k++)
            pad += std::sin(kTau * midiHz(c[k]) * inChord + k);
        pad *= 0.05 * swell * swell;
        double pan = 0.5 + 0.3 * std::sin(kTau * t / chordLen);
        v[size_t(i) * 2] = float(bass + pad + pluck * (1.0 - pan));
        v[size_t(i) * 2 + 1] = float(bass + pad + pluck * pan);
    }
    return v;
}

const std::map<std::string, std::pair<Tune, double>>& tunes() {
    static const std::map<std::string, std::pair<Tune, double>> table = {
        {"title",
         {{100, {{60, 64, 67}, {65, 69, 72}, {57, 60, 64}, {55, 59, 62}}, {0, 1, 2, 1, 3, 2, 1, 2}, 0.3, 4}, 40}},
        {"game1",
         {{96, {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}}, {0, 1, 2, 1, 0, 1, 2, 3}, 0.3, 2}, 70}},
        {"game2",
         {{112, {{62, 65, 69}, {58, 62, 65}, {60, 64, 67}, {57, 61, 64}}, {0, 2, 1, 2, 0, 2, 3, 2}, 0.5, 2}, 50}},
        {"game3",
         {{88, {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, {0, 1, 2, 3, 2, 1, 0, 1}, 0.2, 4}, 56}},
        {"bonus",
         {{132, {{64, 68, 71}, {61, 64, 68}, {57, 61, 64}, {59, 63, 66}}, {0, 1, 2, 3, 0, 1, 2, 3}, 0.6, 1}, 36}},
    };
    return table;
}

std::string stem(const std::string& file) {
    size_t slash = file.rfind('/');
    size_t dot = file.rfind('.');
    return file.substr(slash + 1, dot - slash - 1);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: u3_sfxsynth <manifest> <output folder>\n");
        return 2;
    }
    manifest::Manifest list;
    std::string error;
    if (!manifest::read(argv[1], list, error)) {
        fprintf(stderr, "u3_sfxsynth: %s\n", error.c_str());
        return 1;
    }
    Output out;
    out.folder = argv[2];
    const int rate = 22050;
    // One job per file, each file once.
    std::vector<std::function<bool()>> jobs;
    std::map<std::string, bool> seen;
    for (const manifest::Item& item : list.items) {
        if ((item.kind != "sound" && item.kind != "music") || seen[item.file])
            continue;
        seen[item.file] = true;
        std::string name = item.file.substr(2); // without "./"
        std::string key = stem(item.file);
        if (item.kind == "music" && key == "silence") {
            jobs.push_back(
                [&out, name, rate] { return out.write(name, 1, rate, std::vector<float>(size_t(rate) * 30)); });
        } else if (item.kind == "music") {
            auto tune = tunes().find(key);
            if (tune == tunes().end()) {
                fprintf(stderr, "u3_sfxsynth: no tune for '%s'\n", item.file.c_str());
                return 1;
            }
            jobs.push_back([&out, name, rate, tune] {
                return out.write(name, 2, rate, music(rate, tune->second.second, tune->second.first));
            });
        } else {
            auto recipe = recipes().find(key);
            if (recipe == recipes().end()) {
                fprintf(stderr, "u3_sfxsynth: no recipe for '%s'\n", item.file.c_str());
                return 1;
            }
            // The small bell rings at the higher rate: its overtones need it.
            int soundRate = key == "bellsmall" ? 44100 : rate;
            jobs.push_back([&out, name, soundRate, recipe] {
                std::vector<float> v = recipe->second(soundRate);
                v.resize(std::min(v.size(), size_t(soundRate / 2))); // half a second at most
                return out.write(name, 1, soundRate, v);
            });
        }
    }
    // The list starts with the long music, so the threads take it first and finish together.
    std::mutex next;
    size_t taken = 0;
    bool ok = true;
    auto worker = [&] {
        for (;;) {
            size_t job;
            {
                std::lock_guard<std::mutex> lock(next);
                if (taken == jobs.size())
                    return;
                job = taken++;
            }
            if (!jobs[job]()) {
                std::lock_guard<std::mutex> lock(next);
                ok = false;
            }
        }
    };
    unsigned threads = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; i++)
        pool.emplace_back(worker);
    for (std::thread& t : pool)
        t.join();
    if (!ok)
        return 1;
    printf("u3_sfxsynth: %d files in %s\n", out.written, argv[2]);
    return 0;
}
