#pragma once
#include <memory>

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
// colour. Only the window reads them; nothing of a run depends on them.
enum class Shape { Cube, Sphere, Capsule, Cylinder, Quad };

std::shared_ptr<engine::Mesh> ShapeMesh(Shape shape);
std::shared_ptr<engine::Material> ColorMaterial(const engine::Color& color);
// Gives the object a mesh filter with the shape and a renderer in the colour.
engine::MeshRenderer& AddShape(engine::GameObject& object, Shape shape, const engine::Color& color);

}  // namespace game
