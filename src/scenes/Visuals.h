#pragma once
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

// What the scenes draw with: a handful of shared primitive meshes and one shared material per
// colour. Only the window reads them; nothing of a run depends on them, and a world may go without
// them (SetVisualsShown(false) until the world ends): then the calls below add nothing.
enum class Shape { Cube, Sphere, Capsule, Cylinder, Quad };

void SetVisualsShown(bool shown);
bool VisualsShown();

std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape);
std::shared_ptr<engine::Material> ColorMaterial(const engine::Color& color);
// Gives the object a mesh filter with the shape and a renderer in the colour.
engine::MeshRenderer* AddShape(engine::GameObject& object, Shape shape, const engine::Color& color);
// A child that shows the shape scaled to `size` at a local position: the object's own scale (and
// its colliders) stay as they are.
engine::GameObject* AddShapeChild(engine::GameObject& parent, const std::string& name, Shape shape,
                                  const engine::Color& color, const engine::Vector3& localPosition,
                                  const engine::Vector3& size);
// A cube of the given edge on the object itself, for objects that must keep their children (bones).
engine::MeshRenderer* AddSmallCube(engine::GameObject& object, float edge, const engine::Color& color);

}  // namespace game
