/*
 * Keeps a renderer's materials in slots beside a parallel vector of ownership flags, and computes
 * its world box. The shared setters mark slots as not owned and the plain setters mark them as
 * owned, while the plain getters clone an unowned material once and store the clone in its slot.
 * Both vectors must keep the same length, because OwnCopy indexes them with the same slot number.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return slots.empty() ? nullptr : slots.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    if (slots.empty()) {
        slots.push_back(std::move(value));
        owned.push_back(false);
        return;
    }
    slots.front() = std::move(value);
    owned.front() = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    slots = std::move(value);
    owned.assign(slots.size(), false);
}

std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
    if (!slots[slot]) return nullptr;
    if (!owned[slot]) {
        auto copy = Material::CopyOf(*slots[slot]);
        copy->name = slots[slot]->name + " (Instance)";
        // The clone replaces the slot's entry, so sharedMaterial() returns it too from now on.
        slots[slot] = std::move(copy);
        owned[slot] = true;
    }
    return slots[slot];
}

std::shared_ptr<Material> Renderer::material() {
    return slots.empty() ? nullptr : OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(std::move(value));
    // This must follow SetSharedMaterial, which ensures a first slot exists but clears its flag.
    owned.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    for (size_t i = 0; i < slots.size(); ++i)
        OwnCopy(i);
    return slots;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> value) {
    slots = std::move(value);
    owned.assign(slots.size(), true);
}

Bounds Renderer::bounds() const {
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh)
        return TransformBounds(transform().localToWorldMatrix(), filter->sharedMesh->bounds());
    return Bounds(transform().position(), Vector3(0.0f));
}

void Renderer::OnCopied(CopyMap& /*map*/) {
    // The copy shares what the original held; a first `material()` on it makes its own.
    owned.assign(slots.size(), false);
}

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 lo = local.min(), hi = local.max();
    Bounds out;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the maximum in x, y and z, so i = 5 gives (hi.x, lo.y,
        // hi.z).
        Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        Vector3 p = Vector3(m * Vector4(corner, 1.0f));
        // Starting from the first corner keeps whatever a default Bounds covers out of the result.
        if (i == 0)
            out = Bounds(p, Vector3(0.0f));
        else
            out.Encapsulate(p);
    }
    return out;
}

}  // namespace engine
