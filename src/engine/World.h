#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/CopyMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/WorldService.h"

namespace engine {

class RoutineScheduler;
class SceneManagerState;

struct WorldOptions {
    uint64_t seed = 1;
    bool echoLog = false;
};

// Everything one running game hangs off: its objects, time, routines, services (physics, devices,
// preferences, ...), log and random source. One world is current at a time; tests make their own.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- Objects
    GameObject& CreateGameObject(std::string name = "New Game Object", Transform* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the frame, or after a
    // delay in scaled time.
    //
    // Destroy marks the object; the end-of-frame pass takes the marked object with what is below it
    // then: an object moved out from under it before that pass is unmarked and lives on, one moved
    // in goes with it. While a destruction runs (every object's GameObject::onDestroying notice,
    // top-down, while the whole tree is still switched on; then every object switched off,
    // OnDisable, top-down; then every OnDestroy, top-down) the tree is walked as it stands after
    // each object's callbacks, so an object a callback moves out of the dying tree (to a parent
    // outside it, or to the root) survives, switched on and unmarked. Scene loads and the world's
    // end destroy the same way but raise no notices; a single load then also takes what was moved
    // to the root but still belongs to the old scene, and the world's end takes everything.
    void Destroy(Object* target, float delay = 0.0f);
    // Destroys at once (authoring tools and tear-down only).
    void DestroyImmediate(Object* target);
    // Copies an object with its children and components. The copy wakes once it is complete.
    // It is the tree as it stands (children marked for a deferred destroy included) and carries no
    // pending destroy, delayed call or running routine of the original: its routine handles read as
    // not running. Callback lists are copied with their entries (see Event).
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Keeps an object (a root) across single scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Runs fn as a scene build: objects and components created inside wake only when it ends, in
    // hierarchy order, so a wake sees the whole tree and its settings. Builds may nest.
    void Build(const std::function<void()>& fn);
    bool building() const { return buildDepth > 0; }

    // ---- Searches, in hierarchy order (roots in creation order, children in sibling order).
    const std::vector<Transform*>& Roots() const { return roots; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Visits every live object in hierarchy order.
    void ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive = true) const;
    int ObjectCount() const { return static_cast<int>(objects.size()); }

    // ---- Frame loop
    // Runs one frame of the given real (unscaled) length: fixed steps (each followed by the
    // services' physics step), frame step, resumed routines, late step, before-render step, GUI
    // pass, the services' render, end-of-frame routines, then destruction and scene loads.
    void Step(float unscaledDeltaTime);
    // Runs as many frames of the given length as fit the given real time (rounded up).
    void Run(float seconds, float frameTime);

    // ---- Time (all on the world's simulated clock)
    float deltaTime() const { return inFixedStep ? fixedDt : scaledDt; }
    float unscaledDeltaTime() const { return inFixedStep ? fixedDt : unscaledDt; }
    float time() const { return static_cast<float>(inFixedStep ? fixedTimeNow : timeNow); }
    double timeAsDouble() const { return inFixedStep ? fixedTimeNow : timeNow; }
    float unscaledTime() const { return static_cast<float>(unscaledTimeNow); }
    double unscaledTimeAsDouble() const { return unscaledTimeNow; }
    float fixedTime() const { return static_cast<float>(fixedTimeNow); }
    float fixedDeltaTime() const { return fixedDt; }
    // Refuses (with a warning) a step of 0 or less, or one that is not finite.
    bool SetFixedDeltaTime(float value);
    float timeScale() const { return scale; }
    void SetTimeScale(float value);
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount() const { return frames; }
    float timeSinceLevelLoad() const { return static_cast<float>(timeAsDouble() - levelLoadTime); }
    bool isInFixedStep() const { return inFixedStep; }
    int fixedStepCount() const { return fixedSteps; }

    // ---- Services
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;

    RandomSource& random() { return randomSource; }
    LogBook& log() { return logBook; }
    RoutineScheduler& routines() { return *scheduler; }
    SceneManagerState& scenes() { return *sceneState; }

    // ---- Application
    // A clean quit: every component's OnApplicationQuit, the services' OnQuit (pending preferences are
    // saved), then everything is torn down. Later frames do nothing.
    void Quit();
    bool quitRequested = false;  // set by Application::Quit; the program's loop ends on it
    bool hasQuit() const { return quit; }
    bool focused = true;
    bool isEditor = false;
    void SetFocus(bool value);

    // Layer names (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
    std::string LayerToName(int layer) const;
    int NameToLayer(std::string_view name) const;
    void SetLayerName(int layer, std::string name);

    // Internal hooks used by the scene manager, objects and transforms.
    void AddRoot(Transform& t) { roots.push_back(&t); }
    void RemoveRoot(Transform& t);
    void OnReparented(GameObject& object, bool wasActive);
    void WakeObjectTree(GameObject& object);
    void DeactivateObjectTree(GameObject& object);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RegisterComponent(Component& c);
    void DestroyAllObjects(bool keepPersistent);
    void RaiseSceneLoaded();
    int currentSceneHandle = 0;
    void ResetLevelLoadTime() { levelLoadTime = timeAsDouble(); }

private:
    void FixedSteps();
    void RunFixedStep();
    template <class Fn>
    void ForEachStepped(StepKind step, Fn&& fn);
    void Unstep(Component& c);
    void FlushStarts();
    void ProcessDelayedDestroys();
    void ProcessDestroyQueue();
    void DestroyNow(Object* target);
    // How far an object's destruction has run (GameObject::teardownStage).
    enum TeardownStage : uint8_t { kAlive, kNotified, kSwitchedOff, kDestroyed, kReleased };
    // Notices go out for a single object's destruction, not for a scene's or the world's end.
    void DestroyObjectNow(GameObject& object, bool notify = true);
    template <class Fn>
    bool VisitDyingTree(GameObject& object, uint8_t stage, Fn& fn);
    template <class Fn>
    void WalkUntilSettled(GameObject& object, uint8_t stage, Fn& fn);
    void SwitchOffForTeardown(GameObject& object);
    void RunDestroyCallbacks(GameObject& object);
    void TakeForRelease(GameObject& root, std::vector<GameObject*>& out);
    void CollectForRelease(GameObject& object, std::vector<GameObject*>& out);
    void MarkTree(GameObject& object, bool aboveMarked);
    void ReviveSurvivors(GameObject& object);
    bool ResetTeardown(GameObject& object);
    void DestroyComponentNow(Component& component);
    void ReleaseObject(GameObject& object);
    void CompactStepped();
    void CollectHierarchy(Transform& t, std::vector<GameObject*>& out) const;
    static void VisitTree(Transform& t, const std::function<void(GameObject&)>& fn, bool includeInactive);
    GameObject& CopyTree(const GameObject& original, Transform* parent, CopyMap& map,
                         std::vector<Component*>& copies);
    GameObject& CopyAndPlace(const GameObject& original, Transform* parent, const Vector3* position,
                             const Quaternion* rotation);

    WorldOptions options;
    LogBook logBook;
    RandomSource randomSource;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::unique_ptr<SceneManagerState> sceneState;

    std::vector<std::unique_ptr<GameObject>> objects;  // owner of every live object
    std::vector<Transform*> roots;
    // Per step, the components that have it, in creation order; null where destroyed.
    std::vector<Component*> stepped[kStepKinds];
    int steppedHoles[kStepKinds] = {};
    std::vector<Component*> pendingStart;
    std::vector<std::pair<Object*, std::shared_ptr<Lifeline>>> destroyQueue;
    struct DelayedDestroy {
        Object* target;
        std::shared_ptr<Lifeline> life;
        double due;
        uint64_t order;  // destructions due in the same frame run in the order they were asked for
    };
    static bool DueLater(const DelayedDestroy& a, const DelayedDestroy& b);
    // A heap by due time: a frame looks only at the destructions that are due.
    std::vector<DelayedDestroy> delayedDestroys;
    uint64_t nextDestroyOrder = 0;
    uint64_t hierarchyChanges = 0;  // counts re-parenting, so walks over a changing tree can tell
    int buildDepth = 0;
    std::vector<GameObject*> builtObjects;

    std::vector<std::unique_ptr<WorldService>> services;
    std::unordered_map<std::type_index, WorldService*> serviceIndex;

    double timeNow = 0, unscaledTimeNow = 0, fixedTimeNow = 0, levelLoadTime = 0;
    float scaledDt = 0, unscaledDt = 0, fixedDt = 0.02f, scale = 1.0f;
    int frames = 0, fixedSteps = 0;
    bool inFixedStep = false;
    bool quit = false;
    bool tearingDown = false;
    std::vector<std::string> layerNames;
};

template <class S>
S& World::Service() {
    if (S* s = FindService<S>()) return *s;
    auto service = std::make_unique<S>();
    S& ref = *service;
    service->owner = this;
    serviceIndex[std::type_index(typeid(S))] = service.get();
    services.push_back(std::move(service));
    return ref;
}

template <class S>
S* World::FindService() const {
    auto it = serviceIndex.find(std::type_index(typeid(S)));
    return it == serviceIndex.end() ? nullptr : static_cast<S*>(it->second);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (found || go.destroyRequested()) return;
            for (auto& c : go.AllComponents()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && !c->destroyRequested) {
                    found = t;
                    return;
                }
            }
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (go.destroyRequested()) return;
            for (auto& c : go.AllComponents()) {
                auto* t = dynamic_cast<T*>(c.get());
                if (t && !c->destroyRequested) out.push_back(t);
            }
        },
        includeInactive);
    return out;
}

// Free helpers on the current world, in the engine's usual spelling.
inline void Destroy(Object* target, float delay = 0.0f) {
    World::Current().Destroy(target, delay);
}
inline void Destroy(Object& target, float delay = 0.0f) {
    World::Current().Destroy(&target, delay);
}
inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}
inline GameObject& Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
