/*
 * Stores a merge's level and kind, then plays its particles.
 */
#include "merge/MergeVfx.h"

namespace game {

void MergeVfx::Show(int _mergeLevel, bool _isSpecial) {
    mergeLevel = _mergeLevel;
    isSpecial = _isSpecial;
    if (eng::ParticleSystem* p = ps.get()) p->play();
}

}  // namespace game
