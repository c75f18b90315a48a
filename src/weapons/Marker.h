#pragma once
#include <memory>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Color.h"
#include "grab/GrabbableEvents.h"
#include "weapons/RequiredPartner.h"

namespace engine {
class LineRenderer;
class Material;
class Transform;
}  // namespace engine

namespace Torvik {

// Draws lines on surfaces while held. Once per physics step a short ray from the tip looks for a
// surface; each touch adds a point, and the line is thicker the closer the surface is to the start
// of the ray (the harder the tip is pressed). The lines ("DrawLine") stay, collected under one
// "MarkerLineHolder".
class Marker : public GrabbableEvents {
public:
    // The line renderer's own default when none.
    std::shared_ptr<engine::Material> DrawMaterial;
    engine::Color DrawColor{1.0f, 0.0f, 0.0f, 1.0f};
    // Width (m) of a line drawn with the tip just touching.
    float LineWidth = 0.02f;
    // The tip: the ray starts at its position and runs along its up axis.
    engine::Ref<engine::Transform> RaycastStart;
    int DrawingLayers = 0;
    float RaycastLength = 0.01f;
    // A new point is added only this far (m) from the last one.
    float MinDrawDistance = 0.02f;
    // A width change larger than this starts a new line.
    float ReuseTolerance = 0.001f;

    void OnGrab(Grabber* grabber) override;
    void OnRelease() override;
    void OnCopied(engine::CopyMap& map) override;

private:
    engine::Routine DrawRoutine();
    void DrawAtPoint(const engine::Vector3& point, const engine::Quaternion& rotation, float width,
                     const engine::Color& color);
    engine::Vector3 AddLinePoint(const engine::Vector3& from, const engine::Vector3& to, float width,
                                 const engine::Color& color, const engine::Quaternion& rotation);
    void StartLine(const engine::Vector3& from, const engine::Vector3& to, float width,
                   const engine::Color& color, const engine::Quaternion& rotation);

    // The first touch begins a line of its own, not one from wherever the last point was.
    bool startNewLine = true;
    engine::Vector3 lastDrawPoint{0.0f};
    engine::Ref<engine::LineRenderer> currentLine;
    engine::Ref<engine::Transform> currentLineTransform;
    engine::Ref<engine::Transform> lineHolder;
    engine::Coroutine drawRoutine;
    float lastLineWidth = 0.0f;
    int linePointCount = 0;
    RequiredPartner tip{"Marker", "RaycastStart", "nothing is drawn"};
};

}  // namespace Torvik
