// Materials: a renderer's own instance must leave the shared asset and its other users alone.
#include <gtest/gtest.h>

#include "engine/core/Headless.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The first material() call copies the shared material, and later calls return that same copy.
// Writes through it reach only this renderer, while b goes on drawing the shared one.
TEST(Renderer, OwnMaterialIsACopyMadeOnceAndDroppedOnReassignment) {
    Headless h;
    h.addScene("Empty", [](World&) {});
    h.start();
    Material shared("Stone", Color{0.2f, 0.3f, 0.4f, 1});
    shared.setTextureOffset("_MainTex", {0.5f, 0});
    auto& a = h.world().createObject("A").addComponent<Renderer>("box", &shared);
    auto& b = h.world().createObject("B").addComponent<Renderer>("sphere", &shared);

    Material& own = a.material();
    EXPECT_NE(&own, &shared);
    EXPECT_NE(own.id(), shared.id());
    EXPECT_EQ(&a.material(), &own);  // made once
    own.color.a = 0.25f;
    own.setColor("_BaseColor", Color{0, 1, 0, 0.5f});  // the main colour under another name
    // The copy starts with the shared offset, so 0.5 + 0.001 gives the 0.501 expected below.
    own.setTextureOffset("_MainTex", own.textureOffset() + Vec2{0.001f, 0.001f});

    EXPECT_EQ(own.color, (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(shared.color, (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(shared.textureOffset(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(own.textureOffset().x, 0.501f);
    EXPECT_EQ(a.drawnMaterial(), &own);
    EXPECT_EQ(b.drawnMaterial(), &shared);

    Material other("Glass");
    // Assigning a shared material drops the renderer's own copy, so drawing follows the new
    // assignment.
    a.setSharedMaterial(&other);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.drawnMaterial(), &other);
}

TEST(Renderer, SharedMaterialReadsEmptyOnceItsOwnerDestroysIt) {
    Headless h;
    h.addScene("Empty", [](World&) {});
    h.start();
    auto& r = h.world().createObject("A").addComponent<Renderer>();
    {
        // The inner scope destroys the material while the renderer still refers to it; the
        // renderer must then report null, not a dangling pointer.
        Material temp("Temp");
        r.setSharedMaterial(&temp);
        EXPECT_EQ(r.sharedMaterial(), &temp);
    }
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    EXPECT_EQ(r.drawnMaterial(), nullptr);
    // Without a shared material, material() still returns a usable instance, built from a default.
    EXPECT_EQ(r.material().name, "Default (Instance)");
}

}  // namespace
}  // namespace eng
