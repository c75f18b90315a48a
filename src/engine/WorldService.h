#pragma once

namespace engine {

class World;

// A part of the platform that lives as long as its world (physics, navigation, devices, ...).
// The world creates a service on first use (World::Service<S>()) and calls its hooks at fixed
// points of every frame; services are called in the order they were created.
class WorldService {
public:
    virtual ~WorldService() = default;

    // Start of a frame, before any component step (devices latch their per-frame edges here).
    virtual void OnFrameBegin() {}
    // After the components' fixed steps of one fixed step (the physics step runs here).
    virtual void OnFixedStep() {}
    // After the frame step and the resumed routines, before the late step (animation, agents).
    virtual void OnAfterUpdate() {}
    // Just before rendering, after the components' before-render step.
    virtual void OnBeforeRender() {}
    // Drawing the frame: after the before-render steps and the GUI pass, before the end-of-frame
    // routines. A service that draws only reads the scene here.
    virtual void OnRender() {}
    // At the very end of the frame, after destroyed objects are gone.
    virtual void OnFrameEnd() {}
    // When the scene is replaced or a new one finished loading (bake nav meshes, ...).
    virtual void OnSceneLoaded() {}
    // On a clean quit, after the components' quit callbacks (the preference store saves here).
    virtual void OnQuit() {}

    World& world() const { return *owner; }
    // The owning world, or null for a service made on its own (tests).
    World* worldOrNull() const { return owner; }

private:
    friend class World;
    World* owner = nullptr;
};

}  // namespace engine
