/*
 * Checks how a rectangle follows from its anchors, size delta and pivot, that UI parts on one
 * object share a single RectTransform, and how canvas groups up the hierarchy decide whether a
 * button can be used.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

TEST(RectTransform, StretchedAnchorsTakeTheParentsSizePlusTheDelta) {
    World world;
    auto& canvas = world.CreateGameObject("Canvas").AddComponent<Canvas>();
    auto* root = canvas.GetComponent<RectTransform>();
    ASSERT_NE(root, nullptr);
    root->sizeDelta = {400, 200};
    auto& bar = world.CreateGameObject("Bar", &canvas.transform());
    auto& image = bar.AddComponent<Image>();
    RectTransform* rect = image.rectTransform();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(image.canvas(), &canvas);
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0.5f, 1};
    rect->sizeDelta = {-20, 10};
    rect->pivot = {0, 0.5f};
    // The anchors span half of the parent's 400, so the width is 200 - 20 = 180; the height is 200
    // + 10 = 210. The pivot at the left edge and half height puts the corner at 0 and -105.
    EXPECT_EQ(rect->rect(), (Rect{0, -105, 180, 210}));
    EXPECT_EQ(root->rect(), (Rect{-200, -100, 400, 200}));
}

TEST(RectTransform, AUiPartGetsOneRectTransformOnly) {
    World world;
    auto& go = world.CreateGameObject("Fader");
    go.AddComponent<Canvas>();
    // Canvas has already brought a RectTransform, which Image must reuse.
    go.AddComponent<Image>();
    EXPECT_EQ(go.GetComponents<RectTransform>().size(), 1u);
}

TEST(Selectable, CanvasGroupsAboveDecideUpToOneThatIgnoresItsParents) {
    World world;
    auto& outer = world.CreateGameObject("Menu");
    auto& outerGroup = outer.AddComponent<CanvasGroup>();
    auto& inner = world.CreateGameObject("Row", &outer.transform());
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    auto& button = world.CreateGameObject("Ok", &inner.transform()).AddComponent<Button>();
    EXPECT_TRUE(button.IsInteractable());
    outerGroup.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
    // The search now ends at the inner group, so the outer one, still not interactable, no longer
    // counts.
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(button.IsInteractable());
    button.interactable = false;
    EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
