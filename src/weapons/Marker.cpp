/*
 * Turns a held marker's contact with a surface into line renderers. Grabbing starts a coroutine
 * that probes for a surface, and releasing stops it. A hit goes to DrawAtPoint, which drops points
 * too close to the last one, and then to AddLinePoint, which extends the current line or has
 * StartLine build another. A miss sets startNewLine and so cuts the stroke, while a line replaced
 * for its width or length carries on from the last point without a gap.
 */
#include "weapons/Marker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"

namespace Torvik {

namespace {
// A point sits this far (m) in front of the surface.
constexpr float kSurfaceOffset = 0.0005f;
// Reuses of a line before the next point starts a new one: a line holds at most 100 points.
constexpr int kMaxLineReuses = 98;
constexpr int kCapVertices = 5;
}  // namespace

void Marker::OnGrab(Grabber* grabber) {
    // A second grab while the routine runs must not start another, or two routines would add
    // points to the same line.
    if (!drawRoutine.IsRunning()) drawRoutine = StartCoroutine(DrawRoutine());
    GrabbableEvents::OnGrab(grabber);
}

void Marker::OnRelease() {
    if (drawRoutine.IsRunning()) StopCoroutine(drawRoutine);
    drawRoutine = engine::Coroutine();
    GrabbableEvents::OnRelease();
}

// The copy drops the line and holder it was copied with, so it neither extends the original's
// strokes nor files its own under the original's holder.
void Marker::OnCopied(engine::CopyMap& map) {
    map.Remap(RaycastStart);
    startNewLine = true;
    currentLine.reset();
    currentLineTransform.reset();
    lineHolder.reset();
    linePointCount = 0;
    lastLineWidth = 0.0f;
}

engine::Routine Marker::DrawRoutine() {
    while (true) {
        if (engine::Transform* start = RaycastStart.get(); tip.Check(start != nullptr, *this)) {
            engine::Vector3 origin = start->position();
            engine::Vector3 up = start->up();
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(origin, up, hit, RaycastLength, DrawingLayers,
                                         engine::QueryTriggerInteraction::Ignore)) {
                // The ratio is 0 at the ray's start and 1 at its full reach. With the defaults, a
                // hit 0.004 along the 0.01 ray gives 0.4, so the width is 0.6 * 0.02 = 0.012.
                float ratio = engine::Distance(origin, hit.point) / RaycastLength;
                engine::Quaternion rotation = engine::FromToRotation(engine::Vec3::back, hit.normal);
                // The ray runs along up, so subtracting moves the point back towards the tip;
                // exactly on the surface, the line could flicker against it.
                engine::Vector3 point = hit.point - up * kSurfaceOffset;
                DrawAtPoint(point, rotation, (1.0f - ratio) * LineWidth, DrawColor);
            } else {
                startNewLine = true;
            }
        }
        co_await engine::WaitForFixedUpdate();
    }
}

void Marker::DrawAtPoint(const engine::Vector3& point, const engine::Quaternion& rotation, float width,
                         const engine::Color& color) {
    if (startNewLine) {
        lastDrawPoint = point;
        // Two equal points make a segment of no length, which the rounded caps show as a dot.
        AddLinePoint(point, point, width, color, rotation);
        startNewLine = false;
    } else if (engine::Distance(lastDrawPoint, point) > MinDrawDistance) {
        lastDrawPoint = AddLinePoint(lastDrawPoint, point, width, DrawColor, rotation);
    }
}

engine::Vector3 Marker::AddLinePoint(const engine::Vector3& from, const engine::Vector3& to, float width,
                                     const engine::Color& color, const engine::Quaternion& rotation) {
    // A new line begins with 2 points and each reuse adds one, so 98 reuses end at 100.
    if (std::abs(lastLineWidth - width) > ReuseTolerance || linePointCount >= kMaxLineReuses) {
        currentLine.reset();
        linePointCount = 0;
    } else {
        ++linePointCount;
    }
    lastLineWidth = width;
    if (startNewLine || !currentLine) {
        StartLine(from, to, width, color, rotation);
    } else if (engine::LineRenderer* line = currentLine.get()) {
        // The line keeps the width of its first segment.
        line->widthMultiplier = 1.0f;
        std::vector<engine::Vector3> points = line->GetPositions();
        points.push_back(to);
        line->SetPositions(points);
    }
    return to;
}

void Marker::StartLine(const engine::Vector3& from, const engine::Vector3& to, float width,
                       const engine::Color& color, const engine::Quaternion& rotation) {
    engine::World& world = engine::World::Current();
    if (!lineHolder) lineHolder = &world.CreateGameObject("MarkerLineHolder").transform();
    engine::GameObject& lineObject = world.CreateGameObject("DrawLine", lineHolder.get());
    lineObject.transform().SetPositionAndRotation(to, rotation);
    currentLineTransform = &lineObject.transform();
    auto& line = lineObject.AddComponent<engine::LineRenderer>();
    line.startColor = color;
    line.endColor = color;
    line.startWidth = width;
    line.endWidth = width;
    line.widthCurve = engine::KeyframeCurve{{0.0f, width}};
    if (DrawMaterial) line.SetSharedMaterial(DrawMaterial);
    line.numCapVertices = kCapVertices;
    // The ribbon faces along the transform's Z axis, so the rotation taken from the surface normal
    // lays it flat. Later points keep the rotation the line started with.
    line.alignment = engine::LineAlignment::TransformZ;
    line.useWorldSpace = true;
    line.SetPositions({from, to});
    currentLine = &line;
}

}  // namespace Torvik
