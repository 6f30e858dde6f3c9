// AudioSystem: the engine's audio service; it holds the backend every AudioSource plays through. Register it
// with engine.addSystem<AudioSystem>() (a NullAudioBackend unless one is given). Without it sources stay
// silent but still keep their playing state.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr)
        : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

    AudioBackend& backend() { return *backend_; }
    // The windowed player swaps in its device; null puts the recording backend back.
    void setBackend(std::unique_ptr<AudioBackend> backend) {
        backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    }
    // The backend as the null one, or null when a device backend is installed.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

    // The current engine's system, or null when there is no engine or no audio system.
    static AudioSystem* current();

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace eng
