/*
 * The system is looked up on each call and never cached here.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Engine.h"

namespace eng {

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->findSystem<AudioSystem>() : nullptr;
}

}  // namespace eng
