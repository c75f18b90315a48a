/*
 * Checks what a cast into a UI scene hits and in which order the hits are returned, for canvas
 * graphics and for physics colliders. The table cases each build a fresh scene and compare only
 * the names of the hits. The RaycastResultTest group looks at the fields of single hits, at layer
 * masks and at ties. The RaycastCacheTest group casts, changes the scene and casts again, so the
 * first cast matters even where it finds nothing: it gives the casters something to remember.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/UITestScene.h"
#include "support/CaseNames.h"

namespace engine {
namespace {
using ui_testing::UIScene;
using Names = std::vector<std::string>;

// The build function fills an empty scene; expected lists the names from first hit to last, and is
// empty when nothing may be hit.
struct OrderCase {
    std::string name;
    std::function<void(UIScene&)> build;
    Names expected;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(RaycastOrderTest, HitsComeInTheEventSystemsOrder) {
    UIScene scene;
    GetParam().build(scene);
    EXPECT_EQ(scene.HitNames(), GetParam().expected);
}

// MakeCanvas takes a name, the distance ahead of the camera, the sorting order and whether the
// canvas gets a raycaster.
const OrderCase kOrderCases[] = {
    {"HigherCanvasSortingOrderFirstEvenWhenFarther",
     [](UIScene& s) {
         s.MakeImage(s.MakeCanvas("Near", 2.0f, 0), "NearImage");
         // Order 5 against 0 wins, although this canvas is 3 away and the other 2.
         s.MakeImage(s.MakeCanvas("Far", 3.0f, 5), "FarImage");
     },
     {"FarImage", "NearImage"}},
    {"SameSortingOrderNearerCanvasFirst",
     [](UIScene& s) {
         // The farther canvas is made first, so the order of creation cannot produce the expected
         // result by chance.
         s.MakeImage(s.MakeCanvas("Far", 3.0f), "FarImage");
         s.MakeImage(s.MakeCanvas("Near", 2.0f), "NearImage");
     },
     {"NearImage", "FarImage"}},
    {"NestedChildAboveParentAboveEarlierSibling",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         // The three images shrink from 3 to 1 around the same centre, so the ray passes through
         // all of them and only the hierarchy decides.
         s.MakeImage(canvas, "Background", Vector2(3.0f));
         Image& panel = s.MakeImage(canvas, "Panel", Vector2(2.0f));
         s.MakeImage(panel.gameObject(), "Button", Vector2(1.0f));
     },
     {"Button", "Panel", "Background"}},
    {"WithinOneCanvasDepthBeatsDistance",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         // The negative z brings Front nearer to the camera than Back, yet Back is the later
         // sibling and so is drawn above it.
         s.MakeImage(canvas, "Front", Vector2(1.0f), Vector3(0.0f, 0.0f, -0.5f));
         s.MakeImage(canvas, "Back", Vector2(1.0f), Vector3(0.0f, 0.0f, 0.5f));
     },
     {"Back", "Front"}},
    {"GraphicBeforeACollider",
     [](UIScene& s) {
         // Supplies the physics raycaster that finds the boxes.
         s.CastAtColliders();
         s.MakeBox("Crate", 4.0f);
         s.MakeImage(s.MakeCanvas("Menu", 2.0f), "Button");
     },
     {"Button", "Crate"}},
    {"GraphicBehindACollider",
     [](UIScene& s) {
         s.CastAtColliders();
         // The distances are swapped against the case before: the nearer hit comes first,
         // whichever kind of caster found it.
         s.MakeBox("Crate", 2.0f);
         s.MakeImage(s.MakeCanvas("Menu", 4.0f), "Button");
     },
     {"Crate", "Button"}},
    {"CollidersNearestFirst",
     [](UIScene& s) {
         s.CastAtColliders();
         s.MakeBox("Far", 6.0f);
         s.MakeBox("Near", 3.0f);
     },
     {"Near", "Far"}},
    {"ReversedGraphicIsSkipped",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         // A half turn about the y axis leaves the canvas in place but shows its back to the
         // camera.
         canvas.transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
         s.MakeImage(canvas, "Button");
     },
     {}},
    {"ReversedGraphicIsHitWhenAllowed",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         canvas.transform().SetRotation(Euler(0.0f, 180.0f, 0.0f));
         canvas.GetComponent<GraphicRaycaster>()->ignoreReversedGraphics = false;
         s.MakeImage(canvas, "Button");
     },
     {"Button"}},
    {"GroupThatBlocksNoRaysHidesEverythingBelow",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         Image& panel = s.MakeImage(canvas, "Panel", Vector2(2.0f));
         // The group takes out Panel itself and the Button under it; Label is outside the group
         // and remains.
         panel.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         s.MakeImage(panel.gameObject(), "Button");
         s.MakeImage(canvas, "Label", Vector2(3.0f));
     },
     {"Label"}},
    {"GroupIgnoringItsParentsIsHitUnderABlockingOne",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         canvas.AddComponent<CanvasGroup>().blocksRaycasts = false;
         Image& panel = s.MakeImage(canvas, "Panel", Vector2(2.0f));
         // Ignoring the parents stops the search at this group, so the canvas group's
         // blocksRaycasts of false never reaches Panel.
         panel.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
     },
     {"Panel"}},
    {"NoRaycastTargetIsSkipped",
     [](UIScene& s) { s.MakeImage(s.MakeCanvas("Menu", 2.0f), "Label").raycastTarget = false; },
     {}},
    {"InactiveOrSwitchedOffGraphicsAreSkipped",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         // Two separate ways to be left out: an inactive object here, a disabled component on an
         // active object below.
         s.MakeImage(canvas, "Hidden").gameObject().SetActive(false);
         s.MakeImage(canvas, "Off").SetEnabled(false);
     },
     {}},
    {"PointOutsideTheRectangleMisses",
     [](UIScene& s) {
         // An image 1 wide and centred 2 to the side covers x from 1.5 to 2.5, so a ray along x =
         // 0 passes it.
         s.MakeImage(s.MakeCanvas("Menu", 2.0f), "Aside", Vector2(1.0f), Vector3(2.0f, 0.0f, 0.0f));
     },
     {}},
    {"PastTheFarClipPlaneMisses",
     [](UIScene& s) {
         s.CastAtColliders();
         // Graphic and collider are both placed past the far plane, so this covers both kinds of
         // caster.
         s.MakeImage(s.MakeCanvas("Menu", 60.0f), "Button");
         s.MakeBox("Crate", 60.0f);
     },
     {}},
    {"CanvasWithoutARaycasterIsNeverHit",
     [](UIScene& s) { s.MakeImage(s.MakeCanvas("Wrist", 2.0f, 0, false), "Bar"); },
     {}},
    {"CanvasWithoutAnEventCameraIsNeverHit",
     [](UIScene& s) {
         GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
         canvas.GetComponent<Canvas>()->worldCamera = nullptr;
         s.MakeImage(canvas, "Button");
     },
     {}},
    {"NestedCanvasGraphicsBelongToTheNestedCanvasOnly",
     [](UIScene& s) {
         GameObject& outer = s.MakeCanvas("Outer", 2.0f);
         // Inner has a canvas but no raycaster, and the raycaster of Outer does not take graphics
         // whose nearest canvas is another one.
         GameObject& inner = s.world.CreateGameObject("Inner", &outer.transform());
         inner.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
         s.MakeImage(inner, "InnerImage");
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RaycastOrderTest, ::testing::ValuesIn(kOrderCases), testsupport::CaseName());

TEST(RaycastResultTest, GraphicHitsCarryTheirPlaceAndTheirCaster) {
    UIScene s;
    GameObject& canvas = s.MakeCanvas("Menu", 2.0f, 3);
    s.MakeImage(canvas, "Panel", Vector2(2.0f));
    s.MakeImage(canvas, "Button");
    const auto results = s.Raycast();
    // An assertion, not an expectation, because the lines below index the results.
    ASSERT_EQ(results.size(), 2u);
    const RaycastResult& top = results[0];
    EXPECT_EQ(top.gameObject->name(), "Button");
    // The hit names the raycaster that found it, which is how later code can tell which canvas was
    // hit.
    EXPECT_EQ(top.module.get(), canvas.GetComponent<GraphicRaycaster>());
    // The distance counts from the near clip plane, not from the camera's position, so it is 2
    // minus the near distance.
    EXPECT_NEAR(top.distance, 2.0f - s.camera->nearClipPlane, 1e-4f);
    EXPECT_NEAR(top.worldPosition.z, 2.0f, 1e-4f);
    // The normal points back towards the camera, which looks along positive z.
    EXPECT_NEAR(top.worldNormal.z, -1.0f, 1e-5f);
    EXPECT_EQ(top.sortingOrder, 3);
    // Button is the later sibling, so its depth is greater; index is the place in the sorted list.
    EXPECT_GT(top.depth, results[1].depth);
    EXPECT_EQ(top.index, 0);
    EXPECT_EQ(results[1].index, 1);
}

TEST(RaycastResultTest, ColliderHitsCarryThePhysicsCasterAndTheSurface) {
    UIScene s;
    PhysicsRaycaster& caster = s.CastAtColliders();
    s.MakeBox("Crate", 3.0f);
    const auto results = s.Raycast();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].module.get(), &caster);
    // The box centre is 3 away and the hit lies at 2.5, on the face nearest to the camera.
    EXPECT_NEAR(results[0].worldPosition.z, 2.5f, 1e-3f);
    EXPECT_NEAR(results[0].worldNormal.z, -1.0f, 1e-4f);
    EXPECT_EQ(results[0].sortingOrder, 0);
}

TEST(RaycastResultTest, ThePhysicsCasterSeesOnlyLayersOfBothMasks) {
    UIScene s;
    PhysicsRaycaster& caster = s.CastAtColliders();
    s.MakeBox("Crate", 3.0f).SetLayer(8);
    // Bit 9 alone does not include layer 8, so the event mask rejects the box although the camera
    // sees it.
    caster.eventMask = 1 << 9;
    EXPECT_EQ(s.HitNames(), Names{});
    caster.eventMask = 1 << 8;
    // Now the event mask admits layer 8 but the camera's culling mask leaves it out; either mask
    // alone is enough to reject.
    s.camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(s.HitNames(), Names{});
    s.camera->cullingMask = ~0;
    EXPECT_EQ(s.HitNames(), Names{"Crate"});
}

TEST(RaycastResultTest, CastersOfEqualHitsKeepTheOrderTheyWereSwitchedOn) {
    UIScene s;
    GameObject& first = s.MakeCanvas("First", 2.0f);
    GameObject& second = s.MakeCanvas("Second", 2.0f);
    // The images are made in the opposite order to their canvases, so the result shows that the
    // casters' order breaks the tie, not the images'.
    s.MakeImage(second, "SecondImage");
    s.MakeImage(first, "FirstImage");
    EXPECT_EQ(s.HitNames(), (Names{"FirstImage", "SecondImage"}));
    // Off and on again moves this caster behind the other one, which reverses the two hits.
    first.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    first.GetComponent<GraphicRaycaster>()->SetEnabled(true);
    EXPECT_EQ(s.HitNames(), (Names{"SecondImage", "FirstImage"}));
}

// The casters keep what they know of each graphic between casts; a change of place or of the
// groups above must still be seen on the next cast.
TEST(RaycastCacheTest, AGraphicMovedToAnotherCanvasIsHitThere) {
    UIScene s;
    // Near has no raycaster, so the image cannot be hit until it moves to Far, nor after it moves
    // back.
    GameObject& near = s.MakeCanvas("Near", 2.0f, 0, false);
    GameObject& far = s.MakeCanvas("Far", 3.0f);
    Image& image = s.MakeImage(near, "Button");
    EXPECT_EQ(s.HitNames(), Names{});
    image.transform().SetParent(&far.transform(), false);
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    image.transform().SetParent(&near.transform(), false);
    EXPECT_EQ(s.HitNames(), Names{});
}

TEST(RaycastCacheTest, AGraphicBelowAMovedParentFollowsIt) {
    UIScene s;
    GameObject& near = s.MakeCanvas("Near", 2.0f, 0, false);
    GameObject& far = s.MakeCanvas("Far", 3.0f);
    GameObject& panel = s.world.CreateGameObject("Panel", &near.transform());
    s.MakeImage(panel, "Button");
    EXPECT_EQ(s.HitNames(), Names{});
    // Only the parent moves; the image's own parent link stays the same, so a check of that link
    // alone would miss the change.
    panel.transform().SetParent(&far.transform(), false);
    EXPECT_EQ(s.HitNames(), Names{"Button"});
}

TEST(RaycastCacheTest, GroupsAddedRemovedOrSwitchedAreSeenAtOnce) {
    UIScene s;
    GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
    Image& image = s.MakeImage(canvas, "Button");
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    // Added after a cast has already hit the image, so what was remembered about its groups must
    // be renewed.
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_EQ(s.HitNames(), Names{});
    // A disabled group has no say, even though its blocksRaycasts is still false.
    group.SetEnabled(false);
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    group.SetEnabled(true);
    group.blocksRaycasts = true;
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    image.raycastTarget = false;
    EXPECT_EQ(s.HitNames(), Names{});
}

TEST(RaycastCacheTest, ACanvasAddedBetweenCanvasAndGraphicTakesTheGraphic) {
    UIScene s;
    GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
    GameObject& panel = s.world.CreateGameObject("Panel", &canvas.transform());
    s.MakeImage(panel, "Button");
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    // The new canvas is nearer to the image than Menu and has no raycaster, so the image drops out
    // until that canvas is removed.
    panel.AddComponent<Canvas>();
    EXPECT_EQ(s.HitNames(), Names{});
    s.world.DestroyImmediate(panel.GetComponent<Canvas>());
    EXPECT_EQ(s.HitNames(), Names{"Button"});
}

TEST(RaycastCacheTest, DestroyedGraphicsAndCanvasesLeaveNothingBehind) {
    UIScene s;
    GameObject& canvas = s.MakeCanvas("Menu", 2.0f);
    Image& image = s.MakeImage(canvas, "Button");
    EXPECT_EQ(s.HitNames(), Names{"Button"});
    Destroy(image.gameObject());
    s.world.Step(0.02f);
    EXPECT_EQ(s.HitNames(), Names{});
    // Gives the canvas a live graphic again, so that both go away together.
    s.MakeImage(canvas, "Other");
    Destroy(canvas);
    s.world.Step(0.02f);
    EXPECT_EQ(s.HitNames(), Names{});
    // The registry must also let go of the destroyed canvas's raycaster.
    EXPECT_TRUE(s.world.Service<UIRegistry>().raycasters().empty());
}

}  // namespace
}  // namespace engine
