#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// What draws an object: its materials and shadow settings. The shared materials are those the
// renderer was given; `material()` hands out the renderer's own copy, made on first access, so a
// change through it leaves every other user of the shared one alone.
class Renderer : public Component {
public:
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return slots; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);

    // The renderer's own copy of its first material (null without one).
    std::shared_ptr<Material> material();
    // Takes the material as the renderer's own; no copy is made of it later.
    void SetMaterial(std::shared_ptr<Material> value);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> value);

    // Whether a camera sees it. Nothing draws yet, so it is a flag that tests and tools set;
    // a switched-off renderer or an inactive object is never visible.
    bool isVisible() const { return visible && isActiveAndEnabled(); }
    void SetVisible(bool value) { visible = value; }

    // World-space box around what it draws.
    virtual Bounds bounds() const;

    void OnCopied(CopyMap& map) override;

private:
    std::shared_ptr<Material> OwnCopy(size_t slot);

    std::vector<std::shared_ptr<Material>> slots;
    std::vector<bool> owned;  // the slot holds this renderer's own copy
    bool visible = true;
};

// World box around a local box under a transform (all eight corners).
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

}  // namespace engine
