// Makes the game's stand-in sounds and music: short synthesised effects and a looping music
// track, encoded as Ogg Vorbis into a folder that the archive builder packs.
//
//   u3_sfxsynth <output folder>
//
// Everything is computed from fixed formulas and a fixed random seed, so every build makes the
// same files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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
    bool write(const std::string& name, int channels, int rate, std::vector<float> samples) {
        // Nothing may clip: a louder mix is scaled down to a peak of 0.9.
        float peak = 0.0f;
        for (float s : samples)
            peak = std::max(peak, std::fabs(s));
        if (peak > 0.9f)
            for (float& s : samples)
                s *= 0.9f / peak;
        fs::path path = folder / name;
        fs::create_directories(path.parent_path());
        std::string bytes = encodeOgg(channels, rate, samples, 0.3f);
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) {
            fprintf(stderr, "u3_sfxsynth: cannot write %s\n", path.string().c_str());
            return false;
        }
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

// One second of buzzing that loops without a seam: a whole number of wing beats and vibrato
// cycles per second.
std::vector<float> buzz(int rate) {
    return render(rate, 1.0, [&](double t, int) {
        double vibrato = 0.004 * std::sin(kTau * 6.0 * t);
        double x = 180.0 * t + vibrato * 180.0 / 6.0;
        double saw = 2.0 * (x - std::floor(x)) - 1.0;
        double tremolo = 0.8 + 0.2 * std::sin(kTau * 3.0 * t);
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
    auto v = render(rate, 1.2, [&](double t, int) {
        return float(0.3 * (bell(t, 1046.5) + bell(t - 0.12, 1318.5) + bell(t - 0.24, 1568.0)));
    });
    softEdges(v, rate);
    return v;
}

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A calm looping tune in stereo: four chords of two bars each at 96 beats per minute, a bass
// line, a plucked arpeggio and soft pads, 64 beats that repeat with a variation; the length is
// a whole number of bars so the loop has no seam.
std::vector<float> music(int rate, double seconds) {
    const double beat = 60.0 / 96.0;
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int bars = int(std::floor(seconds / (4 * beat)));
    const int frames = int(std::lround(bars * 4 * beat * rate));
    std::vector<float> v(size_t(frames) * 2);
    for (int i = 0; i < frames; i++) {
        double t = double(i) / rate;
        int b = int(t / beat);
        double inBeat = t - b * beat;
        int chord = (b / 8) % 4;
        int variation = (b / 32) % 2;
        const int* c = chords[chord];
        // Bass on every beat.
        double bassHz = midiHz(c[0] - 24 + ((b % 4 == 2) ? 7 : 0));
        double bass = 0.35 * std::exp(-inBeat * 3.0) * std::sin(kTau * bassHz * t);
        // Arpeggio in eighths.
        int eighth = int(t / (beat / 2));
        double inEighth = t - eighth * (beat / 2);
        int step = eighth % 4;
        int note = c[step == 3 ? 1 : step] + 12 + (variation && step == 2 ? 12 : 0);
        double pluck = 0.18 * std::exp(-inEighth * 7.0) *
                       (std::sin(kTau * midiHz(note) * t) + 0.3 * std::sin(kTau * 2.0 * midiHz(note) * t));
        // Pad: the chord, softly.
        double pad = 0.0;
        for (int k = 0; k < 3; k++)
            pad += std::sin(kTau * midiHz(c[k]) * t + k);
        pad *= 0.05;
        double pan = 0.5 + 0.3 * std::sin(kTau * t / (8 * beat));
        v[size_t(i) * 2] = float(bass + pad + pluck * (1.0 - pan));
        v[size_t(i) * 2 + 1] = float(bass + pad + pluck * pan);
    }
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: u3_sfxsynth <output folder>\n");
        return 2;
    }
    Output out{argv[1]};
    const int rate = 22050;
    bool ok = out.write("sfx/clickXP.ogg", 1, rate, click(rate)) && out.write("sfx/pop.ogg", 1, rate, pop(rate)) &&
              out.write("sfx/bee.ogg", 1, rate, buzz(rate)) &&
              out.write("sfx/waterSplashSmall.ogg", 1, rate, splash(rate)) &&
              out.write("sfx/bellsmall.ogg", 1, 44100, jingle(44100)) &&
              out.write("sfx/music/game1.ogg", 2, rate, music(rate, 70.0));
    if (!ok)
        return 1;
    printf("u3_sfxsynth: %d files in %s\n", out.written, argv[1]);
    return 0;
}
