/*
 * Stores named shader properties in three separate maps, one per value type. Setters add or
 * overwrite, getters fall back to a default through Lookup. One name may exist in several maps at
 * once, and setting it as a float leaves a colour of that name untouched.
 */
#include "engine/render/Material.h"

namespace engine {
namespace {
// Returns by value, so no caller holds a reference into the map. The maps' transparent comparator
// lets find take the string_view without building a std::string.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}
}  // namespace

Material::Material(std::string materialName, std::string shader)
    : name(std::move(materialName)), shaderName(std::move(shader)) {
    colors.emplace("_Color", Colors::white);
}

std::shared_ptr<Material> Material::Create(std::string materialName, std::string shader) {
    return std::make_shared<Material>(std::move(materialName), std::move(shader));
}

std::shared_ptr<Material> Material::CopyOf(const Material& original) {
    // The copy constructor duplicates the maps, so later changes to either material do not reach
    // the other.
    return std::make_shared<Material>(original);
}

void Material::SetFloat(std::string_view property, float value) {
    floats.insert_or_assign(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    return Lookup(floats, property, 0.0f);
}

void Material::SetColor(std::string_view property, const Color& value) {
    colors.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    return Lookup(colors, property, Colors::clear);
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    vectors.insert_or_assign(std::string(property), value);
}

Vector4 Material::GetVector(std::string_view property) const {
    return Lookup(vectors, property, Vector4(0.0f));
}

bool Material::HasProperty(std::string_view property) const {
    return floats.count(property) || colors.count(property) || vectors.count(property);
}

}  // namespace engine
