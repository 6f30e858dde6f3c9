/*
 * Renders a recipe in two passes: every note is added into a mix of doubles, then the sum is
 * scaled, clipped and rounded to 16-bit samples. Mixing before clipping lets overlapping notes
 * cancel or add up without losing range. The WAV writer puts a fixed header before the samples,
 * byte by byte, so the result does not depend on the machine's byte order.
 */
#include "engine/audio/ToneSynth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;

double waveAt(Wave wave, double phase, uint32_t& noise) {
    // Only the fraction of the phase counts, one whole unit being one cycle.
    const double f = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * f);
        case Wave::Square:
            return f < 0.5 ? 1.0 : -1.0;
        case Wave::Triangle:
            // Rises from -1 at f = 0 to 1 at 0.5, then falls back: f = 0.75 gives 0.
            return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
        case Wave::Saw:
            return 2 * f - 1;
        case Wave::Noise:
            // xorshift32: the same hiss on every machine
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the 32-bit state onto -1 to 1.
            return double(noise) / 2147483647.5 - 1.0;
    }
    return 0;
}

void put16(std::string& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}
void put32(std::string& out, uint32_t v) {
    put16(out, uint16_t(v & 0xffff));
    put16(out, uint16_t(v >> 16));
}

}  // namespace

std::vector<int16_t> synthesize(const ToneRecipe& recipe, int sampleRate) {
    double end = recipe.length;
    // Without a set length the latest note end decides; no notes gives an empty sound.
    if (end <= 0)
        for (const ToneNote& n : recipe.notes) end = std::max(end, double(n.start) + n.length);
    const size_t count = size_t(std::max(0.0, std::ceil(end * sampleRate)));
    std::vector<double> mix(count, 0.0);
    for (const ToneNote& n : recipe.notes) {
        const size_t first = size_t(std::max(0.0, std::round(double(n.start) * sampleRate)));
        const size_t frames = size_t(std::max(0.0, std::round(double(n.length) * sampleRate)));
        const double to = n.toFreq > 0 ? n.toFreq : n.freq;
        // Each note restarts from the same seed, so its hiss does not depend on the other notes.
        // The seed must not be 0, which xorshift would never leave.
        uint32_t noise = 0x9e3779b9u;
        double phase = 0;
        // Whatever runs past the sound's end is cut off.
        for (size_t i = 0; i < frames && first + i < count; ++i) {
            const double t = double(i) / sampleRate;
            const double along = frames > 1 ? double(i) / double(frames - 1) : 0.0;
            const double left = double(n.length) - t;
            double env = 1;
            if (n.attack > 0 && t < n.attack) env = t / n.attack;
            // With a release of 0.05 s, 0.025 s before the end gives 0.5. Taking the smaller of
            // both fades lets them overlap in a short note.
            if (n.release > 0 && left < n.release) env = std::min(env, std::max(0.0, left / n.release));
            mix[first + i] += waveAt(n.wave, phase, noise) * env * n.volume;
            // Phase is summed step by step because the frequency may slide; multiplying time by
            // the current frequency would bend the pitch wrongly.
            phase += (n.freq + (to - n.freq) * along) / sampleRate;
        }
    }
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double v = std::clamp(mix[i] * recipe.gain, -1.0, 1.0);
        // Scaling by 32767 keeps both extremes within int16_t.
        out[i] = int16_t(std::lround(v * 32767.0));
    }
    return out;
}

std::string wavBytes(const std::vector<int16_t>& samples, int sampleRate) {
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sampleRate));
    // Bytes per second, at 2 bytes per mono frame; the next two fields are bytes per frame and
    // bits per sample.
    put32(out, uint32_t(sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, uint16_t(s));
    return out;
}

}  // namespace eng
