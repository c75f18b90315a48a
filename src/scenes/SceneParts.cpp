/*
 * Builds the small objects, bodies and joints that scenes made in code are put together from; each
 * function adds to the world or object it is given and returns a reference to the new piece for
 * further setup.
 */
#include "scenes/SceneParts.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace game {

engine::GameObject& Child(engine::World& world, engine::GameObject& parent, const std::string& name,
                          const engine::Vector3& localPosition) {
    engine::GameObject& child = world.CreateGameObject(name, &parent.transform());
    // The offset is in the parent's space, so the child keeps it when the parent moves.
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::GameObject& StaticBox(engine::World& world, const std::string& name, const engine::Vector3& center,
                              const engine::Vector3& size, int layer) {
    engine::GameObject& box = world.CreateGameObject(name);
    box.SetLayer(layer);
    box.isStatic = true;
    box.transform().SetPosition(center);
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    return box;
}

engine::Rigidbody& AddKinematicBody(engine::GameObject& object) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    return body;
}

engine::ConfigurableJoint& AddSlideJoint(engine::GameObject& object, const engine::Vector3& anchor,
                                         float travel) {
    auto& joint = object.AddComponent<engine::ConfigurableJoint>();
    // Switched off before the anchor is set, so that the given anchor is the one that counts.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor(anchor);
    joint.xMotion = engine::ConfigurableJointMotion::Limited;
    joint.yMotion = joint.zMotion = engine::ConfigurableJointMotion::Locked;
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion =
        engine::ConfigurableJointMotion::Locked;
    // The limit is counted from the anchor in both directions: a travel of 0.1 gives 0.2 of
    // movement in all.
    joint.linearLimit.limit = travel;
    return joint;
}

}  // namespace game
