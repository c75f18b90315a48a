/*
 * Feeds key, button and mouse changes into a LegacyInput and checks what its getters report before
 * and after OnFrameBegin. The setters queue up a change, and the next OnFrameBegin publishes it as
 * held state, down and up edges or motion, so each test sets first, begins a frame, then reads.
 * Warnings go to the fixture's log book, where the tests for bad input count them.
 */
#include "engine/input/LegacyInput.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Debug.h"

namespace engine {
namespace {

class LegacyInputTest : public ::testing::Test {
protected:
    // Debug is handed pointers to fixture members, so TearDown has to clear them before the
    // fixture is destroyed.
    void SetUp() override { Debug::SetLogBook(&log, &logFrame); }
    void TearDown() override { Debug::SetLogBook(nullptr, nullptr); }

    LogBook log;
    int logFrame = 0;
    LegacyInput input;
};

struct KeyFrame {
    std::vector<bool> changes;  // SetKey calls made before the frame begins
    // Values expected once the frame has begun. down and up can both be true: for {true, false}
    // the key ends released, yet both edges are reported.
    bool held, down, up;
};

TEST_F(LegacyInputTest, KeyEdgesShowOnlyInTheFrameAfterTheChange) {
    const std::vector<KeyFrame> frames = {
        {{}, false, false, false},
        {{true}, true, true, false},
        {{}, true, false, false},
        {{true}, true, false, false},  // setting the same state again is no edge
        {{false}, false, false, true},
        {{}, false, false, false},
        {{true, false}, false, true, true},  // a tap between two frames is not lost
        {{true, false, true}, true, true, true},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (bool held : frames[i].changes)
            input.SetKey(KeyCode::R, held);
        // Between the setter and OnFrameBegin the getter must still answer for the previous frame.
        // Frame 0 has no predecessor to compare with.
        if (!frames[i].changes.empty() && i > 0) {
            EXPECT_EQ(input.GetKeyDown(KeyCode::R), frames[i - 1].down) << "changed before frame " << i;
        }
        input.OnFrameBegin();
        EXPECT_EQ(input.GetKey(KeyCode::R), frames[i].held) << "frame " << i;
        EXPECT_EQ(input.GetKeyDown(KeyCode::R), frames[i].down) << "frame " << i;
        EXPECT_EQ(input.GetKeyUp(KeyCode::R), frames[i].up) << "frame " << i;
        EXPECT_FALSE(input.GetKeyDown(KeyCode::T));
    }
}

TEST_F(LegacyInputTest, KeysAreIndependent) {
    input.SetKey(KeyCode::Alpha7, true);
    input.SetKey(KeyCode::Alpha8, true);
    input.SetKey(KeyCode::Escape, true);
    input.OnFrameBegin();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha7));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha8));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    // Alpha1 was never set, so a change to Alpha7 or Alpha8 must not spill into another key's
    // state.
    EXPECT_FALSE(input.GetKey(KeyCode::Alpha1));
}

TEST_F(LegacyInputTest, BadKeysAndButtonsReadFalseAndWarnWhenSet) {
    input.SetKey(KeyCode::None, true);
    input.SetKey(KeyCode::Count, true);
    input.SetMouseButton(3, true);
    input.SetMouseButton(-1, true);
    input.OnFrameBegin();
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKeyDown(static_cast<KeyCode>(-5)));
    EXPECT_FALSE(input.GetMouseButton(3));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
    // One warning for each of the four bad setter calls; the reads above add none to the count.
    EXPECT_EQ(log.Count("no such"), 4);
}

TEST_F(LegacyInputTest, MouseButtonsHaveEdgesLikeKeys) {
    input.SetMouseButton(0, true);
    input.OnFrameBegin();
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(1));
    input.OnFrameBegin();
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    input.SetMouseButton(0, false);
    input.OnFrameBegin();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(LegacyInputTest, MouseMotionIsPerFrame) {
    // The position starts at zero, so this first jump counts as motion of (100, 50).
    input.SetMousePosition({100, 50});
    input.OnFrameBegin();
    input.MoveMouse({3, -2});
    input.MoveMouse({1, 0});
    EXPECT_EQ(input.GetAxis("Mouse X"), 100.0f);  // still the previous frame's motion
    input.OnFrameBegin();
    // The two moves add up: 3 + 1 = 4 across and -2 + 0 = -2 down, taking the position from (100,
    // 50) to (104, 48).
    EXPECT_EQ(input.GetAxis("Mouse X"), 4.0f);
    EXPECT_EQ(input.GetAxis("Mouse Y"), -2.0f);
    EXPECT_EQ(input.MouseDelta(), glm::vec2(4, -2));
    EXPECT_EQ(input.MousePosition(), glm::vec2(104, 48));
    input.OnFrameBegin();
    EXPECT_EQ(input.MouseDelta(), glm::vec2(0));

    EXPECT_EQ(input.GetAxis("Mouse Z"), 0.0f);
    EXPECT_EQ(input.GetAxis("Mouse Z"), 0.0f);
    // Two reads of the unknown axis leave a single warning, so polling it each frame does not
    // flood the log.
    EXPECT_EQ(log.Count("Mouse Z"), 1);
}

TEST_F(LegacyInputTest, CursorStartsFreeAndVisible) {
    EXPECT_EQ(input.cursorLockState(), CursorLockMode::None);
    EXPECT_TRUE(input.cursorVisible());
    input.SetCursorLockState(CursorLockMode::Locked);
    input.SetCursorVisible(false);
    EXPECT_EQ(input.cursorLockState(), CursorLockMode::Locked);
    EXPECT_FALSE(input.cursorVisible());
}

}  // namespace
}  // namespace engine
