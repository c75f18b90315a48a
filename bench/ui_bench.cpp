// Cost of the hand pointer's UI: one ray cast over a menu of 200 elements, beside a plain loop of
// the same 200 rectangle tests, and the pointer's whole per-frame processing over that menu.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/xr/XRDevices.h"
#include "input/InputBridge.h"
#include "ui/VRUISystem.h"

namespace {
using engine::Vector2;
using engine::Vector3;
using C = engine::InputDeviceCharacteristics;

// The benchmark names below state the product, 200, so they have to follow any change here.
constexpr int kColumns = 20, kRows = 10;  // 200 buttons
// Buttons are 9 cm wide on a 10 cm pitch, which leaves 1 cm gaps where a ray meets no button.
constexpr float kPitch = 0.1f, kSize = 0.09f;

// A pointer at the origin looking along +Z at a 2 m by 1 m menu of 200 buttons, 2 m away.
struct Menu {
    // The world owns all the objects; the pointers below are borrowed and hold only while it
    // lives.
    engine::World world;
    Torvik::VRUISystem* ui = nullptr;
    engine::GraphicRaycaster* caster = nullptr;
    std::vector<engine::RectTransform*> rects;

    Menu() {
        auto& xr = world.Service<engine::XRDevices>();
        xr.AddDevice({.name = "Right", .characteristics = C::Right | C::Controller | C::HeldInHand});
        world.Build([&] {
            world.CreateGameObject("InputBridge").AddComponent<Torvik::InputBridge>();
            engine::GameObject& system = world.CreateGameObject("EventSystem");
            system.AddComponent<engine::EventSystem>();
            ui = &system.AddComponent<Torvik::VRUISystem>();
            ui->RightPointerTransform = &world.CreateGameObject("RightHand").transform();
            engine::GameObject& canvas = world.CreateGameObject("Menu");
            canvas.transform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
            canvas.AddComponent<engine::Canvas>().renderMode = engine::RenderMode::WorldSpace;
            engine::RectTransform::Ensure(canvas).sizeDelta = Vector2(kColumns * kPitch, kRows * kPitch);
            caster = &canvas.AddComponent<engine::GraphicRaycaster>();
            for (int row = 0; row < kRows; ++row)
                for (int column = 0; column < kColumns; ++column) {
                    engine::GameObject& button = world.CreateGameObject("Button", &canvas.transform());
                    // Columns run from -1.0 to 0.9 m and rows from -0.5 to 0.4 m. Integer halves
                    // put column 10 of row 5 exactly at the canvas centre, so the straight ray
                    // meets a button and not a gap.
                    button.transform().SetLocalPosition(
                        Vector3((column - kColumns / 2) * kPitch, (row - kRows / 2) * kPitch, 0.0f));
                    auto& rect = engine::RectTransform::Ensure(button);
                    rect.sizeDelta = Vector2(kSize);
                    rects.push_back(&rect);
                    button.AddComponent<engine::Image>();
                    button.AddComponent<engine::Button>();
                }
        });
        // One frame runs before any timing, so first-frame work stays out of the loops. The
        // benchmarks fetch the event data and the camera only after it.
        world.Step(1.0f / 72.0f);
    }
};

void GraphicRaycastOver200(benchmark::State& state) {
    Menu menu;
    engine::PointerEventData& data = *menu.ui->EventData();
    std::vector<engine::RaycastResult> results;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later passes can reuse its memory, and the
        // final count covers one pass only.
        results.clear();
        menu.caster->Raycast(data, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(results.size());
}
BENCHMARK(GraphicRaycastOver200);

// The geometry alone: the ray through the camera's centre against the same 200 rectangles.
void PlainLoopOf200RectangleTests(benchmark::State& state) {
    Menu menu;
    engine::Camera& camera = *menu.ui->CameraCaster();
    // The pointer's screen position is read once, but the ray is built again in each pass and so
    // belongs to the measured work.
    const Vector2 centre = menu.ui->EventData()->position;
    int hits = 0;
    for (auto _ : state) {
        const engine::Ray ray = camera.ScreenPointToRay(Vector3(centre, 0.0f));
        hits = 0;
        for (engine::RectTransform* rect : menu.rects) {
            const engine::Transform& t = rect->transform();
            const Vector3 normal = t.forward();
            const float facing = engine::Dot(ray.direction, normal);
            // Skips rectangles that are edge-on to the ray or face the other way, which also keeps
            // the division below from meeting zero.
            if (facing <= 0.0f) continue;
            // Distance along the ray to the rectangle's plane. For the middle button it is (0, 0,
            // 2) dot (0, 0, 1) over 1, so 2 m.
            const float distance = engine::Dot(t.position() - ray.origin, normal) / facing;
            // In the button's own space the test becomes two-dimensional. For the button one
            // column to the right, local x is -0.1, outside a half width of 0.045, so it is a
            // miss.
            const Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
            hits += rect->rect().Contains(Vector2(local.x, local.y)) ? 1 : 0;
        }
        // Keeps the compiler from dropping a loop whose count is otherwise read only after the
        // last pass.
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
BENCHMARK(PlainLoopOf200RectangleTests);

// Ray casts, hover, drag, scroll and the press state of one frame.
void PointerProcessPerFrame(benchmark::State& state) {
    // Process is called without a World::Step between passes, and this loop moves neither hand nor
    // menu, so the figure is for a pointer at rest on a button.
    Menu menu;
    for (auto _ : state)
        menu.ui->Process();
}
BENCHMARK(PointerProcessPerFrame);

}  // namespace
