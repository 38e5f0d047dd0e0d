// Cost of the software mixer per channel-frame: 1, 8, 32 and 64 playing channels of resampled
// stereo mixed into a 16-bit stereo device buffer, beside two baselines over the same amount of
// data: SDL's own SDL_MixAudio summing 16-bit buffers into a cleared device buffer, and a plain
// float multiply-add loop (the memory limit). The program ends with the mixer's ratios to
// SDL_MixAudio; run it (Release build) as
//   bench_mixer --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchmarkRatios.h"
#include "OggFixture.h"
#include "audio/Mixer.h"
#include "audio/MixerOGGstatic.h"

namespace {

const int kDeviceRate = 44100;
const int kFrames = 4096; // frames per device buffer

SDL_AudioSpec deviceSpec() {
    SDL_AudioSpec spec = {};
    spec.freq = kDeviceRate;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = kFrames;
    spec.size = kFrames * 4;
    return spec;
}

// Five seconds of stereo at 22050 Hz, looping: every channel resamples it.
MixerOGGstatic& source() {
    static std::string bytes = oggfixture::toneFile(2, 22050, 5 * 22050, 330.0);
    static MixerOGGstatic s(bytes.data(), int32_t(bytes.size()), "bench.ogg", true, 1000);
    return s;
}

void setCounter(benchmark::State& state, int channels) {
    // Seconds per channel-frame, shown with an SI prefix (n = nanoseconds).
    state.counters["per_channel_frame"] = benchmark::Counter(
        double(channels) * kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Mixer(benchmark::State& state) {
    const int channels = int(state.range(0));
    Mixer mixer(deviceSpec());
    for (int i = 0; i < channels; i++) {
        int id = mixer.play(&source(), i % 2 == 0);
        mixer.setFrequency(id, 22050.0f * (1.0f + 0.01f * float(i)), 0.0);
        mixer.setPosition(id, float(i) / float(channels));
        mixer.setPan(id, float(i % 5) * 0.5f - 1.0f, 0.0);
        mixer.setVolume(id, 0.1f, 0.0);
        mixer.start(id);
    }
    std::vector<uint8_t> device(deviceSpec().size);
    for (auto _ : state) {
        mixer.mix(device.data(), int(device.size()));
        benchmark::DoNotOptimize(device.data());
    }
    setCounter(state, channels);
}

void BM_SDL_MixAudio(benchmark::State& state) {
    const int channels = int(state.range(0));
    std::vector<std::vector<int16_t>> inputs(size_t(channels), std::vector<int16_t>(kFrames * 2));
    for (int c = 0; c < channels; c++)
        for (int i = 0; i < kFrames * 2; i++)
            inputs[size_t(c)][size_t(i)] = int16_t(source().buffer[(i + c * 977) % source().bufferFill] * 3276.0f);
    std::vector<uint8_t> device(kFrames * 4);
    for (auto _ : state) {
        std::fill(device.begin(), device.end(), 0);
        for (auto& in : inputs)
            SDL_MixAudio(device.data(), reinterpret_cast<const Uint8*>(in.data()), Uint32(device.size()),
                         SDL_MIX_MAXVOLUME);
        benchmark::DoNotOptimize(device.data());
    }
    setCounter(state, channels);
}

void BM_FloatMultiplyAdd(benchmark::State& state) {
    const int channels = int(state.range(0));
    std::vector<std::vector<float>> inputs(size_t(channels), std::vector<float>(kFrames * 2));
    for (int c = 0; c < channels; c++)
        for (int i = 0; i < kFrames * 2; i++)
            inputs[size_t(c)][size_t(i)] = source().buffer[(i + c * 977) % source().bufferFill];
    std::vector<float> out(kFrames * 2);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (auto& in : inputs) {
            const float g = 0.1f;
            for (int i = 0; i < kFrames * 2; i++)
                out[size_t(i)] += g * in[size_t(i)];
        }
        benchmark::DoNotOptimize(out.data());
    }
    setCounter(state, channels);
}

void noCallback(void*, Uint8*, int) {}

} // namespace

BENCHMARK(BM_Mixer)->Arg(1)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(BM_SDL_MixAudio)->Arg(1)->Arg(8)->Arg(32)->Arg(64);
BENCHMARK(BM_FloatMultiplyAdd)->Arg(1)->Arg(8)->Arg(32)->Arg(64);

int main(int argc, char** argv) {
    // SDL_MixAudio needs an open device for its format; the dummy driver plays nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_AudioSpec want = deviceSpec(), got;
    want.callback = noCallback;
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || SDL_OpenAudio(&want, &got) != 0) {
        fprintf(stderr, "cannot open the audio device: %s\n", SDL_GetError());
        return 1;
    }
    source();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    u3bench::runWithRatios({
        {"mixer / SDL_MixAudio, 1 channel", "BM_Mixer/1", "BM_SDL_MixAudio/1", "<= 1.0"},
        {"mixer / SDL_MixAudio, 8 channels", "BM_Mixer/8", "BM_SDL_MixAudio/8", "-"},
        {"mixer / SDL_MixAudio, 32 channels", "BM_Mixer/32", "BM_SDL_MixAudio/32", "-"},
        {"mixer / SDL_MixAudio, 64 channels", "BM_Mixer/64", "BM_SDL_MixAudio/64", "<= 0.5"},
    });
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
