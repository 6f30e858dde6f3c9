// ToneSynth: makes short sounds from a list of notes (a waveform sliding from one frequency to another under
// an attack/release envelope) into 16-bit mono PCM, and writes them as WAV bytes. The game's effects and its
// music loop are made this way by tools/gen_sounds from a recipe file; the same code checks the stored files.
// Pure integer output of float maths with no platform calls, so a recipe gives the same bytes every time.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Wave { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

inline constexpr std::array<std::string_view, 5> kWaveNames = {"Sine", "Square", "Triangle", "Saw", "Noise"};
constexpr std::span<const std::string_view> enumNames(Wave) {
    return kWaveNames;
}

struct ToneNote {
    float start = 0;  // seconds from the sound's start
    float length = 0.1f;
    float freq = 440;  // Hz at the start
    float toFreq = 0;  // Hz at the end; 0: no slide
    float volume = 1;
    float attack = 0.005f;  // seconds of fade-in, then of fade-out at the end
    float release = 0.05f;
    Wave wave = Wave::Sine;

    template <class V>
    void fields(V& v) {
        v("start", start);
        v("length", length);
        v("freq", freq);
        v("toFreq", toFreq);
        v("volume", volume);
        v("attack", attack);
        v("release", release);
        v("wave", wave);
    }
};

struct ToneRecipe {
    std::string file;   // content/sounds/<file>.wav
    float gain = 0.5f;  // of the summed notes, before clipping
    float length = 0;   // seconds; 0: until the last note ends (a loop sets it to its bar length)
    std::vector<ToneNote> notes;

    template <class V>
    void fields(V& v) {
        v("file", file);
        v("gain", gain);
        v("length", length);
        v("notes", notes);
    }
};

std::vector<int16_t> synthesize(const ToneRecipe& recipe, int sampleRate);
// A canonical 44-byte-header PCM WAV: mono, 16-bit little-endian.
std::string wavBytes(const std::vector<int16_t>& samples, int sampleRate);

}  // namespace eng
