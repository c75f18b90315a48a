#include "input/StaticBatch.h"

#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Torvik {

void StaticBatch::Start() {
    if (!CombineMaterial) {
        engine::Debug::Log("No material specified for mesh combine. Forget to assign it in the inspector?");
        return;
    }
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    const engine::Quaternion rotation = t.rotation();
    // At the origin the children's world matrices are their matrices relative to this object.
    t.SetPositionAndRotation(engine::Vec3::zero, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!GetComponent<engine::MeshRenderer>())
        gameObject().AddComponent<engine::MeshRenderer>().SetSharedMaterial(CombineMaterial);
    CombineChildMeshes();
    gameObject().SetActive(true);
    t.SetPositionAndRotation(position, rotation);
}

// The first filter found (the object's own, when it has one) stays out of the merge and keeps
// its mesh switched on.
void StaticBatch::CombineChildMeshes() {
    const std::vector<engine::MeshFilter*> filters = GetComponentsInChildren<engine::MeshFilter>();
    std::vector<engine::CombineInstance> combine;
    for (size_t i = 1; i < filters.size(); ++i) {
        engine::MeshFilter& filter = *filters[i];
        combine.push_back({filter.sharedMesh, filter.transform().localToWorldMatrix(), 0});
        filter.gameObject().SetActive(false);
    }
    engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
    if (!own) own = &gameObject().AddComponent<engine::MeshFilter>();
    auto merged = engine::Mesh::Create();
    merged->CombineMeshes(combine, true, true);
    own->SetMesh(merged);
}

}  // namespace Torvik
