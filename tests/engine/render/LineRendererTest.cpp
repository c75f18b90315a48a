/*
 * Checks the point list, the world positions and the width of a line renderer, including indices,
 * counts and curve positions outside their range.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

namespace {

TEST(LineRenderer, PointsCountsAndOutOfRangeIndices) {
    World world;
    auto& line = world.CreateGameObject("Laser").AddComponent<LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 25});
    EXPECT_EQ(line.GetPosition(1), Vector3(0, 0, 25));
    // With two points the valid indices are 0 and 1, so index 2 logs an error. Reading a bad index
    // gives the zero vector.
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(world.log().Contains(LogType::Error, "out of bounds"));
    EXPECT_EQ(line.GetPosition(-1), Vector3(0));
    line.SetPositions({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    EXPECT_EQ(line.positionCount(), 3);
    // Growing keeps the existing points and fills the new one with zero, while a negative count
    // ends up as an empty line.
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(3), Vector3(0));
    EXPECT_EQ(line.GetPosition(2), Vector3(3, 0, 0));
    line.SetPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    World world;
    auto& line = world.CreateGameObject("Tether").AddComponent<LineRenderer>();
    line.transform().SetPosition({0, 1, 0});
    line.SetPositions({{0, 0, 0}, {0, 0, 2}});
    EXPECT_EQ(line.WorldPosition(1), Vector3(0, 0, 2));
    line.useWorldSpace = false;
    EXPECT_EQ(line.WorldPosition(1), Vector3(0, 1, 2));
    EXPECT_FLOAT_EQ(line.bounds().max().z, 2.0f);
}

TEST(LineRenderer, WidthsComeFromTheEndsOrTheCurveTimesTheMultiplier) {
    World world;
    auto& line = world.CreateGameObject("Arc").AddComponent<LineRenderer>();
    line.startWidth = 0.1f;
    line.endWidth = 0.3f;
    line.widthMultiplier = 2.0f;
    // Halfway between 0.1 and 0.3 is 0.2, times the multiplier 2 gives 0.4.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.4f);
    line.widthCurve = KeyframeCurve{{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    // Once set, the curve replaces the end widths: 0.25 lies halfway between keys 1 and 0, so 0.5
    // * 2 = 1. Past the last key its value holds, so position 2 gives 1 * 2 = 2.
    EXPECT_FLOAT_EQ(line.WidthAt(0.25f), 1.0f);
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(line.WidthAt(2.0f), 2.0f);
}

}  // namespace
