// The classes the game's content files may name. A new asset or component class joins here with one line.
#include "content/ContentTypes.h"
#include "core/CurveSO.h"
#include "core/GainsSO.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "merge/ItemEvolutionSO.h"
#include "merge/ItemTemplate.h"
#include "progression/UpgradesSO.h"

namespace game {

// Engine components keep their values behind setters; their designer fields are listed here.
template <class V>
void contentFields(V& v, eng::BoxCollider& c) {
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    v.property(
        "size", [&] { return c.size(); }, [&](eng::Vec3 s) { c.setSize(s); });
}

template <class V>
void contentFields(V& v, eng::SphereCollider& c) {
    v.property(
        "isTrigger", [&] { return c.isTrigger(); }, [&](bool on) { c.setTrigger(on); });
    v.property(
        "center", [&] { return c.center(); }, [&](eng::Vec3 p) { c.setCenter(p); });
    v.property(
        "radius", [&] { return c.radius(); }, [&](float r) { c.setRadius(r); });
}

template <class V>
void contentFields(V& v, eng::Rigidbody& b) {
    v.property(
        "mass", [&] { return b.mass(); }, [&](float m) { b.setMass(m); });
    v.property(
        "drag", [&] { return b.drag(); }, [&](float d) { b.setDrag(d); });
    v.property(
        "angularDrag", [&] { return b.angularDrag(); }, [&](float d) { b.setAngularDrag(d); });
    v.property(
        "useGravity", [&] { return b.useGravity(); }, [&](bool on) { b.setUseGravity(on); });
    v.property(
        "isKinematic", [&] { return b.isKinematic(); }, [&](bool on) { b.setKinematic(on); });
}

const ContentTypes& ContentTypes::game() {
    static const ContentTypes types = [] {
        ContentTypes t;
        t.addAsset<CurveSO>("CurveSO");
        t.addAsset<GainsSO>("GainsSO");
        t.addAsset<ItemEvolutionSO>("ItemEvolutionSO");
        t.addAsset<ItemTemplate>("ItemTemplate");
        t.addAsset<UpgradesSO>("UpgradesSO");

        t.addComponent<eng::BoxCollider>("BoxCollider");
        t.addComponent<eng::SphereCollider>("SphereCollider");
        t.addComponent<eng::Rigidbody>("Rigidbody");
        return t;
    }();
    return types;
}

}  // namespace game
