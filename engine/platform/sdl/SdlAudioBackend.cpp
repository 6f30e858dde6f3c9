/*
 * Turns play, stop and group calls into small commands that the audio callback applies before it
 * mixes each buffer. The calling thread resolves clip and group names to indices and pushes to a
 * ring with one writer and one reader; drain hands the entries to apply, which changes the voices
 * and groups that mix then reads. The clip table is filled before the device is unpaused and stays
 * unchanged afterwards, so both threads read it without a lock. Atomics carry the mixer's figures
 * back to the getters.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/platform/Log.h"

namespace eng {

namespace {

constexpr int kVoices = 32;
constexpr int kGroups = 8;
// Head and tail run freely and are reduced modulo this size, which stays correct when size_t wraps
// because it is a power of two.
constexpr size_t kRing = 256;  // a power of two

struct Clip {
    std::string name;
    std::vector<float> samples;  // mono, at the device rate
};

struct Command {
    enum Kind : uint8_t { Play, Stop, Level, Gain } kind = Play;
    ObjectId source = 0;
    int clip = -1;
    int group = -1;  // -1: unrouted
    float volume = 1, pitch = 1, level = 1, seconds = 0;
    bool loop = false, oneShot = false;
};

struct Voice {
    bool on = false;
    ObjectId source = 0;
    int clip = -1;
    int group = -1;
    float volume = 1, pitch = 1;
    bool loop = false, oneShot = false;
    // Read position in samples, with a fraction when the pitch is not whole.
    double pos = 0;
    uint64_t startedAt = 0;  // the oldest voice gives way when all are busy
};

struct Group {
    // A fade moves level towards target; gain is a separate factor, so changing it leaves a
    // running fade alone.
    float level = 1, target = 1, step = 0;  // step: level change per frame
    float gain = 1;
};

}  // namespace

struct SdlAudioBackend::Impl {
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec deviceFormat{};
    bool subsystem = false;
    std::vector<Clip> clips;
    std::array<std::string, kGroups> groupNames{};
    int groupCount = 0;

    // Written by the main thread only (head) and the callback only (tail).
    std::array<Command, kRing> ring{};
    std::atomic<size_t> head{0}, tail{0};
    bool warnedFull = false;

    // The callback's own state.
    std::array<Voice, kVoices> voices{};
    std::array<Group, kGroups> groups{};
    uint64_t voiceSerial = 0;

    std::atomic<uint64_t> mixed{0};
    std::atomic<float> peak{0};
    std::atomic<int> sounding{0};

    // The device goes first because its callback holds a raw pointer to this object. The two
    // fields tell how far open got, so a half-opened backend releases only what it acquired.
    ~Impl() {
        if (device) SDL_CloseAudioDevice(device);  // waits for a running callback
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int clipIndex(const std::string& name) const {
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].name == name) return int(i);
        return -1;
    }
    // Gives a new name the next index, so a group can get its level before a sound plays in it. An
    // index is never handed back; an empty name, or a new one once the table is full, yields -1.
    int groupIndex(const std::string& name) {
        if (name.empty()) return -1;
        for (int i = 0; i < groupCount; ++i)
            if (groupNames[size_t(i)] == name) return i;
        if (groupCount == kGroups) return -1;
        groupNames[size_t(groupCount)] = name;
        return groupCount++;
    }
    void push(const Command& c) {
        const size_t h = head.load(std::memory_order_relaxed);
        // The unsigned difference is the number of commands waiting: head 300 and tail 44 make
        // 256, a full ring, so the new command is dropped instead of overwriting one not yet
        // applied.
        if (h - tail.load(std::memory_order_acquire) >= kRing) {
            if (!warnedFull) Log::warning("Audio: the device is not taking commands; sounds are dropped");
            warnedFull = true;
            return;
        }
        ring[h % kRing] = c;
        // Release publishes the entry written above; it pairs with the acquire in drain, so the
        // callback cannot see the new head before the entry.
        head.store(h + 1, std::memory_order_release);
    }

    bool loadClips(const std::filesystem::path& dir) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir, error))
            if (e.is_regular_file() && e.path().extension() == ".wav") files.push_back(e.path());
        if (error) {
            Log::warning("Audio: cannot list the sound folder " + dir.string() + " (" + error.message() +
                         ")");
            return false;
        }
        // Directory order is unspecified; sorting gives the same files the same clip indices on
        // each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) loadClip(file);
        return true;
    }

    void loadClip(const std::filesystem::path& file) {
        SDL_AudioSpec in{};
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(file.c_str(), &in, &buffer, &length)) {
            Log::warning("Audio: " + file.string() + " is not a sound SDL can read (" + SDL_GetError() +
                         "); it stays silent");
            return;
        }
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, in.format, in.channels, in.freq, AUDIO_F32SYS, 1, deviceFormat.freq) < 0) {
            Log::warning("Audio: " + file.string() + " cannot be converted (" + SDL_GetError() + ")");
            SDL_FreeWAV(buffer);
            return;
        }
        // SDL converts in place, so the buffer needs room for the largest intermediate result,
        // len_mult times the input.
        std::vector<Uint8> work(size_t(length) * size_t(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), buffer, length);
        SDL_FreeWAV(buffer);
        cvt.buf = work.data();
        cvt.len = int(length);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::warning("Audio: " + file.string() + " cannot be converted (" + SDL_GetError() + ")");
            return;
        }
        // A 16-bit mono file at half the device rate grows fourfold: twice the bytes per sample
        // and twice the samples. Without a conversion len_cvt does not apply and the input length
        // stands.
        const size_t bytes = cvt.needed ? size_t(cvt.len_cvt) : size_t(length);
        Clip clip;
        clip.name = file.stem().string();
        clip.samples.resize(bytes / sizeof(float));
        std::memcpy(clip.samples.data(), work.data(), clip.samples.size() * sizeof(float));
        clips.push_back(std::move(clip));
    }

    // ---- the callback's side ----------------------------------------------------------------------------
    void drain() {
        // Head is read once, so commands pushed during the loop wait for the next buffer and the
        // work here stays bounded.
        const size_t h = head.load(std::memory_order_acquire);
        size_t t = tail.load(std::memory_order_relaxed);
        for (; t != h; ++t) apply(ring[t % kRing]);
        // Hands the slots back only after their commands were applied; push may overwrite them
        // from here on.
        tail.store(t, std::memory_order_release);
    }

    void apply(const Command& c) {
        switch (c.kind) {
            case Command::Play: {
                // A source keeps at most one voice that is not a one-shot: starting another
                // replaces it, while one-shots overlap freely.
                if (!c.oneShot)
                    for (Voice& v : voices)
                        if (v.on && v.source == c.source && !v.oneShot) v.on = false;
                Voice* slot = nullptr;
                for (Voice& v : voices)
                    if (!v.on && (!slot || slot->on)) slot = &v;
                if (!slot) {
                    slot = &voices[0];
                    // Serials grow with each start, so the smallest marks the voice that has run
                    // longest; it is overwritten even if it loops.
                    for (Voice& v : voices)
                        if (v.startedAt < slot->startedAt) slot = &v;
                }
                *slot = Voice{true,    c.source, c.clip,    c.group, c.volume,
                              c.pitch, c.loop,   c.oneShot, 0,       ++voiceSerial};
                break;
            }
            case Command::Stop:
                // One-shots of the source are left to play to their end.
                for (Voice& v : voices)
                    if (v.on && v.source == c.source && !v.oneShot) v.on = false;
                break;
            case Command::Level: {
                Group& g = groups[size_t(c.group)];
                g.target = c.level;
                // Fading from 1 to 0 in 0.5 s at 44100 Hz takes 22050 frames, so step is 1/22050
                // per frame.
                const float frames = c.seconds * float(deviceFormat.freq);
                g.step = frames >= 1 ? std::fabs(g.target - g.level) / frames : 0;
                // A fade shorter than one frame has no step, and mix would never move the level,
                // so it jumps to the target here.
                if (g.step == 0) g.level = g.target;
                break;
            }
            case Command::Gain:
                groups[size_t(c.group)].gain = c.level;
                break;
        }
    }

    void mix(float* out, int frames) {
        const int channels = deviceFormat.channels;
        // Voices add to the buffer, so it must start at zero.
        std::fill(out, out + size_t(frames) * size_t(channels), 0.0f);
        // Group levels move once a buffer; a buffer is a few milliseconds.
        std::array<float, kGroups> from{}, to{};
        for (int i = 0; i < kGroups; ++i) {
            Group& g = groups[size_t(i)];
            // The factor at the buffer's start and end; voices slide between the two, which avoids
            // a step in loudness at each buffer during a fade. With the fade above, 1024 frames
            // move the level from 1 to about 0.954.
            from[size_t(i)] = g.level * g.gain;
            const float move = g.step * float(frames);
            if (g.level < g.target)
                g.level = std::min(g.target, g.level + move);
            else if (g.level > g.target)
                g.level = std::max(g.target, g.level - move);
            to[size_t(i)] = g.level * g.gain;
        }
        int live = 0;
        for (Voice& v : voices) {
            if (!v.on) continue;
            const Clip& clip = clips[size_t(v.clip)];
            const double len = double(clip.samples.size());
            const float a = v.group >= 0 ? from[size_t(v.group)] : 1.0f;
            const float b = v.group >= 0 ? to[size_t(v.group)] : 1.0f;
            // Clips are already at the device rate, so pitch 1 advances one sample per frame. A
            // negative pitch counts as 0, which holds the position.
            const double step = std::max(0.0f, v.pitch);
            for (int f = 0; f < frames && v.on; ++f) {
                const size_t i = size_t(v.pos);
                const float frac = float(v.pos - double(i));
                const float s0 = clip.samples[i];
                // Position 1.5 gives the mean of samples 1 and 2. Past the last sample a loop
                // blends into its first one, and other clips blend towards silence.
                const float s1 =
                    i + 1 < clip.samples.size() ? clip.samples[i + 1] : (v.loop ? clip.samples[0] : 0.0f);
                const float gain = v.volume * (a + (b - a) * float(f) / float(frames));
                const float s = (s0 + (s1 - s0) * frac) * gain;
                for (int ch = 0; ch < channels; ++ch) out[size_t(f) * size_t(channels) + size_t(ch)] += s;
                v.pos += step;
                // Checked after each advance so that the next read lies inside the clip. In a loop
                // of 100 samples, position 101.5 becomes 1.5; fmod also copes with a step longer
                // than the clip.
                if (v.pos >= len) {
                    if (v.loop && len > 0)
                        v.pos = std::fmod(v.pos, len);
                    else
                        v.on = false;
                }
            }
            if (v.on) ++live;
        }
        float loudest = 0;
        for (size_t i = 0; i < size_t(frames) * size_t(channels); ++i) {
            // Several voices can add up beyond full scale. The peak is taken after clamping, so it
            // does not exceed 1.
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
            loudest = std::max(loudest, std::fabs(out[i]));
        }
        peak.store(loudest, std::memory_order_relaxed);
        sounding.store(live, std::memory_order_relaxed);
        mixed.fetch_add(uint64_t(frames), std::memory_order_relaxed);
    }

    static void callback(void* self, Uint8* stream, int bytes) {
        Impl& impl = *static_cast<Impl*>(self);
        impl.drain();
        // Bytes to frames: 8192 bytes of stereo floats are 1024 frames.
        impl.mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / impl.deviceFormat.channels);
    }
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(const std::filesystem::path& soundDir,
                                                       std::string* why) {
    auto impl = std::make_unique<Impl>();
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlAudioBackend> {
        if (why) *why = what;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("no audio driver: ") + SDL_GetError());
    impl->subsystem = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Impl::callback;
    want.userdata = impl.get();
    // Allowing no changes makes SDL convert to the hardware's format itself, so the callback can
    // treat its stream as floats. The Impl passed as userdata stays at one heap address while its
    // unique_ptr moves.
    impl->device = SDL_OpenAudioDevice(nullptr, 0, &want, &impl->deviceFormat, 0);
    if (!impl->device) return fail(std::string("no audio device: ") + SDL_GetError());
    // Needs the device's rate, so it follows the opening; SDL opens devices paused, so no callback
    // reads the clips while they load.
    impl->loadClips(soundDir);
    SDL_PauseAudioDevice(impl->device, 0);
    Log::info("Audio: " + std::to_string(impl->clips.size()) + " sounds on " +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
              std::to_string(impl->deviceFormat.freq) + " Hz");
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(impl)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
SdlAudioBackend::~SdlAudioBackend() = default;

void SdlAudioBackend::play(const AudioPlayback& p) {
    const int clip = impl_->clipIndex(p.clip);
    // An unknown name is ignored. An empty clip must not reach mix, which reads a sample before it
    // checks the length.
    if (clip < 0 || impl_->clips[size_t(clip)].samples.empty()) return;
    Command c;
    c.kind = Command::Play;
    c.source = p.source;
    c.clip = clip;
    // A result of -1 is allowed here: the voice then plays without a group factor.
    c.group = impl_->groupIndex(p.group);
    c.volume = p.volume;
    c.pitch = p.pitch;
    c.loop = p.loop;
    c.oneShot = p.oneShot;
    impl_->push(c);
}

void SdlAudioBackend::stop(ObjectId source) {
    Command c;
    c.kind = Command::Stop;
    c.source = source;
    impl_->push(c);
}

void SdlAudioBackend::groupLevel(const std::string& group, float level, float seconds) {
    Command c;
    c.kind = Command::Level;
    c.group = impl_->groupIndex(group);
    // apply indexes the groups with this number unchecked, so -1 must not be pushed.
    if (c.group < 0) return;
    c.level = level;
    c.seconds = seconds;
    impl_->push(c);
}

void SdlAudioBackend::groupGain(const std::string& group, float gain) {
    Command c;
    c.kind = Command::Gain;
    c.group = impl_->groupIndex(group);
    if (c.group < 0) return;
    c.level = gain;
    impl_->push(c);
}

void SdlAudioBackend::pauseDevice(bool paused) {
    SDL_PauseAudioDevice(impl_->device, paused ? 1 : 0);
    // Pausing waits for a callback in progress: from here the callback's state is this thread's.
    SDL_LockAudioDevice(impl_->device);
    SDL_UnlockAudioDevice(impl_->device);
}

// The buffer must hold frames times channels() floats.
void SdlAudioBackend::mixOnThisThread(float* out, int frames) {
    impl_->drain();
    impl_->mix(out, frames);
}

int SdlAudioBackend::channels() const { return impl_->deviceFormat.channels; }

int SdlAudioBackend::clipCount() const {
    return int(impl_->clips.size());
}
int SdlAudioBackend::sampleRate() const {
    return impl_->deviceFormat.freq;
}
// Silent buffers count too, so this advances whenever the callback runs.
uint64_t SdlAudioBackend::framesMixed() const {
    return impl_->mixed.load();
}
float SdlAudioBackend::lastPeak() const {
    return impl_->peak.load();
}
int SdlAudioBackend::activeVoices() const {
    return impl_->sounding.load();
}

}  // namespace eng
