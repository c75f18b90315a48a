#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Color.h"

namespace engine {

// Surface settings shared by the renderers that use it: a shader name and named properties.
// "_Color" is the main colour; a new material carries it (white).
class Material {
public:
    explicit Material(std::string name = "New Material", std::string shader = "Standard");
    static std::shared_ptr<Material> Create(std::string name = "New Material",
                                            std::string shader = "Standard");
    // A copy with its own properties (what a renderer hands out as its instance).
    static std::shared_ptr<Material> CopyOf(const Material& original);

    std::string name;
    std::string shaderName;
    Vector2 mainTextureScale{1.0f, 1.0f};
    Vector2 mainTextureOffset{0.0f, 0.0f};

    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& value) { SetColor("_Color", value); }

    void SetFloat(std::string_view property, float value);
    // 0 for a property the material does not have.
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
};

}  // namespace engine
