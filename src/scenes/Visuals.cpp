/*
 * Gives objects a mesh and a colour while sharing both as widely as possible. AddShape and
 * AddSmallCube pick a mesh and pass it to AddMesh, which sets the filter and takes the material
 * from ColorMaterial. The switch in `visualsShown` is tested first by the calls that add to an
 * object; while it is off they change nothing and return null, so callers must check the result
 * before using it.
 */
#include "scenes/Visuals.h"

#include <array>
#include <map>
#include <tuple>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using ColorKey = std::tuple<float, float, float, float>;
// Per world: a material is shared by the scene's objects of one colour.
engine::StaticValue<std::map<ColorKey, std::shared_ptr<engine::Material>>> materials;
engine::StaticValue<bool> visualsShown{true};

}  // namespace

void SetVisualsShown(bool shown) {
    visualsShown = shown;
}

bool VisualsShown() {
    return *visualsShown;
}

std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape) {
    // Built once and never changed, so every world may share them.
    static const std::array<std::shared_ptr<engine::Mesh>, 5> meshes{
        engine::Mesh::Cube(), engine::Mesh::Sphere(), engine::Mesh::Capsule(), engine::Mesh::Cylinder(),
        engine::Mesh::Quad()};
    // The shape's number is the index, so the array must list the meshes in the order of the enum,
    // and a new shape needs its mesh at the matching place.
    return meshes[static_cast<size_t>(shape)];
}

std::shared_ptr<engine::Material> ColorMaterial(const engine::Color& color) {
    // Looking up a new colour inserts an empty slot, which is then filled. The key compares the
    // exact floats, so a red of 0.5 and one of 0.501 get two materials. Changing a returned
    // material recolours every object that shares it.
    auto& slot = (*materials)[ColorKey{color.r, color.g, color.b, color.a}];
    if (!slot) {
        slot = std::make_shared<engine::Material>();
        slot->SetColor(color);
    }
    return slot;
}

namespace {

engine::MeshRenderer& AddMesh(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                              const engine::Color& color) {
    // Components already on the object are reused, so a second call replaces its mesh and colour
    // instead of adding another pair.
    auto* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
    filter->sharedMesh = std::move(mesh);
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = &object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(ColorMaterial(color));
    return *renderer;
}

engine::StaticValue<std::map<float, std::shared_ptr<engine::Mesh>>> cubes;

}  // namespace

engine::MeshRenderer* AddShape(engine::GameObject& object, Shape shape, const engine::Color& color) {
    if (!VisualsShown()) return nullptr;
    return &AddMesh(object, ShapeMesh(shape), color);
}

engine::GameObject* AddShapeChild(engine::GameObject& parent, const std::string& name, Shape shape,
                                  const engine::Color& color, const engine::Vector3& localPosition,
                                  const engine::Vector3& size) {
    if (!VisualsShown()) return nullptr;
    engine::GameObject& child = parent.world().CreateGameObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    child.transform().SetLocalScale(size);
    AddShape(child, shape, color);
    return &child;
}

engine::MeshRenderer* AddSmallCube(engine::GameObject& object, float edge, const engine::Color& color) {
    if (!VisualsShown()) return nullptr;
    // The edge is built into the mesh rather than set as the object's scale, which would resize
    // the children too. Cubes are kept by edge, so two objects with edge 0.05 share one mesh.
    auto& mesh = (*cubes)[edge];
    if (!mesh) mesh = engine::Mesh::Cube(edge);
    return &AddMesh(object, mesh, color);
}

}  // namespace game
