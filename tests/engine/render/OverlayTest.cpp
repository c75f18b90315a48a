/*
 * Checks that the overlay holds what OnGUI drew in the latest step: a box appears, is replaced and
 * not added to by the next step, and goes once its behaviour stops drawing.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/GUI.h"
#include "engine/render/Overlay.h"

using namespace engine;

namespace {

class Hint : public Behaviour {
public:
    bool show = true;
    void OnGUI() override {
        if (show) GUI::Box(Rect{20, 20, 480, 24}, "Press '<b>Space</b>' to save");
    }
};

TEST(Overlay, KeepsWhatTheOverlayPassDrewUntilTheNextFrame) {
    World world;
    auto& hint = world.CreateGameObject("Hint").AddComponent<Hint>();
    world.Step(0.02f);
    auto& overlay = world.Service<Overlay>();
    ASSERT_EQ(overlay.items().size(), 1u);
    EXPECT_EQ(overlay.items()[0].kind, OverlayItemKind::Box);
    EXPECT_EQ(overlay.items()[0].rect, (Rect{20, 20, 480, 24}));
    // The text is matched with its markup tags still in it.
    EXPECT_TRUE(overlay.Shows("Press '<b>Space</b>' to save"));
    world.Step(0.02f);
    EXPECT_EQ(overlay.items().size(), 1u);  // drawn again, not piled up
    hint.show = false;
    world.Step(0.02f);
    EXPECT_TRUE(overlay.items().empty());
}

}  // namespace
