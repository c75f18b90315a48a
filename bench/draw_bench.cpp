// Drawing the arena in a window (run it under a display, e.g. xvfb-run -a; it skips itself without
// one; not run in CI).
//
// BM_DrawArena/N: the arena with N enemies, drawn by the window ("draw_ms": Window::OnRender and a
// glFinish), beside "prebuilt_ms": the same triangles moved to world space once, in one buffer,
// drawn by one call of a plain lit shader. "ratio" is draw_ms / prebuilt_ms (goal: at most 2);
// "budget_pct" compares draw_ms with a 90 Hz frame (11.1 ms).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/window/ViewProjection.h"
#include "engine/window/Window.h"
#include "engine/xr/XRDevices.h"
#include "scenes/ArenaTemplates.h"
#include "scenes/CombatArenaScene.h"
#include "scenes/DeviceScript.h"

namespace {
using namespace game;
using Clock = std::chrono::steady_clock;
// The same rate as the display refresh set below, and also the fixed step, so a Step of this
// length matches one physics step.
constexpr float kFrame = 1.0f / 72.0f;
constexpr double kBudgetMs = 1000.0 / 90.0;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// There is no model matrix because the buffer already holds world-space positions. Locations 0 and
// 1 must match the attribute indexes set up in BM_DrawArena.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 viewProjection;
out vec3 n;
void main() { n = normal; gl_Position = viewProjection * vec4(position, 1.0); })";
// A fixed 0.35 of ambient light plus up to 0.65 by the angle to one light: a normal pointing
// straight up gives 0.35 + 0.65 * 0.77, about 0.85. The normal is normalized here because the
// buffer holds it at whatever length the normal matrix left.
const char* kFragment = R"(#version 330 core
in vec3 n;
out vec4 color;
void main() { color = vec4(vec3(0.35 + 0.65 * max(dot(normalize(n), vec3(0.0, 0.77, 0.64)), 0.0)), 1.0); })";

// Needs a current GL context, so it may only be called once the window has opened. The caller owns
// the returned program and deletes it.
GLuint Program() {
    const auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    return program;
}

// Every drawn triangle of the scene in world space: position and normal per corner.
std::vector<float> WorldTriangles(const engine::World& world) {
    std::vector<float> out;
    world.ForEachObject(
        [&](engine::GameObject& object) {
            const auto* renderer = object.GetComponent<engine::MeshRenderer>();
            const auto* filter = object.GetComponent<engine::MeshFilter>();
            if (!renderer || !filter || !filter->sharedMesh) return;
            const engine::Matrix4x4 model = object.transform().localToWorldMatrix();
            // The inverse transpose keeps normals perpendicular to their surfaces under uneven
            // scale: with a scale of (2, 1, 1) a normal's x is multiplied by 0.5 rather than 2.
            // Taking the 3x3 part drops the translation, which must not affect directions.
            const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
            const engine::Mesh& mesh = *filter->sharedMesh;
            // Indexes are expanded, so a vertex shared by several triangles is written once per
            // corner and the result can be drawn without an index buffer. The same index reads
            // both arrays, so a mesh needs a normal for each vertex it uses.
            for (int index : mesh.triangles) {
                const engine::Vector3 p(model *
                                        engine::Vector4(mesh.vertices[static_cast<size_t>(index)], 1.0f));
                const engine::Vector3 n = normals * mesh.normals[static_cast<size_t>(index)];
                out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
            }
        },
        false);
    return out;
}

void BM_DrawArena(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    RegisterCombatArenaScenes(CombatArenaSettings{.sessionDuration = 86400.0f,
                                                  .totalEnemies = 0,
                                                  .maxEnemiesOnScreen = 0,
                                                  .maxSimultaneousAttackers = 0});
    engine::World world;
    auto& window = world.Service<engine::Window>();
    // Open returns an empty string on success and the problem otherwise. Returning here keeps the
    // GL calls below from running without a context.
    if (const std::string problem = window.Open(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    auto& xr = world.Service<engine::XRDevices>();
    xr.SetDisplayRefreshRate(72.0f);
    world.SetFixedDeltaTime(kFrame);
    DeviceScript devices;
    devices.Connect(xr);
    world.scenes().LoadNow(kCombatArenaSceneName);
    // Odd enemies are stalkers and even ones prowlers. Each is turned 2.39996 rad further than the
    // last while the radius cycles from 5 to 15, which spreads them around the origin: enemy 0
    // lands at (0, 0, 5), enemy 1 near (4.05, 0, -4.42).
    for (int i = 0; i < enemies; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 5.0f + static_cast<float>(i % 11);
        world.Instantiate(*engine::Resources::Load(i % 2 ? kStalkerTemplate : kProwlerTemplate),
                          engine::Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)),
                          engine::Quaternion(1, 0, 0, 0));
    }
    // All stepping happens before the triangles are copied. The world isn't stepped again, so the
    // copy keeps matching the scene the window draws in the timed loop.
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    engine::Camera& camera = *engine::Camera::main();

    const std::vector<float> triangles = WorldTriangles(world);
    const GLuint program = Program();
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(float)), triangles.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Each corner is six floats, so the stride is 24 bytes, with the position at byte 0 and the
    // normal at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);

    double drawMs = 0, prebuiltMs = 0;
    long frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        window.OnRender();
        // Waits until the GPU has finished, so the time covers the drawing itself and not just the
        // queueing of commands. It also keeps this work from spilling into the prebuilt
        // measurement.
        glFinish();
        drawMs += Millis(Clock::now() - t0);
        t0 = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // The program must be in use before its uniform is set. This pass sets no viewport,
        // framebuffer or depth state of its own; it draws with what is current after OnRender.
        glUseProgram(program);
        const engine::Matrix4x4 viewProjection = engine::ViewProjection(camera);
        glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE,
                           &viewProjection[0][0]);
        glBindVertexArray(vao);
        // The count is in corners, not floats: six floats make one.
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size() / 6));
        glFinish();
        prebuiltMs += Millis(Clock::now() - t0);
        ++frames;
    }
    // Deleted while the world, and with it the window service, still exists, since these calls
    // need the context.
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    // A triangle is three corners of six floats, 18 in all.
    state.counters["triangles"] = static_cast<double>(triangles.size() / 18);
    state.counters["draw_ms"] = drawMs / static_cast<double>(frames);
    state.counters["prebuilt_ms"] = prebuiltMs / static_cast<double>(frames);
    state.counters["ratio"] = prebuiltMs > 0 ? drawMs / prebuiltMs : 0;
    state.counters["budget_pct"] = 100.0 * drawMs / static_cast<double>(frames) / kBudgetMs;
}
BENCHMARK(BM_DrawArena)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
