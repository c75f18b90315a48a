/*
 * Keeps a game's objects and components alive and stepping: it creates them, wakes and starts
 * them, calls them frame by frame and frees them. RegisterComponent files a component in the
 * per-step lists and either wakes it or leaves that to the end of Build; enabling it queues its
 * Start, which FlushStarts runs before the step loops. Step advances the clocks and then drives
 * services, step lists and routines in a fixed order. Destroy only marks and queues, and the end
 * of the frame frees. Callbacks may create, move or destroy objects while a loop runs, so the code
 * relies on indices, copied lists, lifelines and the hierarchyChanges counter to notice or survive
 * that.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/Event.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneManager.h"

namespace engine {
namespace {
// Cleared as the very last step of the destructor, so callbacks that run during tear-down can
// still reach the world through Current().
World* currentWorld = nullptr;

// The position in the array is the layer number, so inserting or removing an entry renumbers the
// layers after it.
const char* const kDefaultLayerNames[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
}  // namespace

// The scheduler and the scene state receive the world while the members declared after them, such
// as the object lists and the clocks, are not constructed yet. Their constructors may keep the
// reference but must not use those members.
World::World(WorldOptions opts)
    : options(opts),
      randomSource(opts.seed),
      scheduler(std::make_unique<RoutineScheduler>(*this)),
      sceneState(std::make_unique<SceneManagerState>(*this)),
      layerNames(32) {
    if (currentWorld) {
        std::fprintf(stderr, "engine: a second world was created while one is current\n");
        std::abort();
    }
    currentWorld = this;
    logBook.echo = opts.echoLog;
    // Debug is handed pointers into this world, so the destructor has to withdraw them before the
    // members go away.
    Debug::SetLogBook(&logBook, &frames);
    for (size_t i = 0; i < std::size(kDefaultLayerNames); ++i)
        layerNames[i] = kDefaultLayerNames[i];
}

// The order matters: tearing down objects stops routines and cancels invokes through the
// scheduler, and their callbacks may still ask for services, so the objects go before both.
World::~World() {
    tearingDown = true;
    DestroyAllObjects(false);
    scheduler.reset();
    StaticState::ResetAll();
    // Newest first. A service that requests another one in its constructor is pushed after it,
    // since Service() adds a service only once it is constructed, so here it goes before the one
    // it requested.
    while (!services.empty())
        services.pop_back();
    serviceIndex.clear();
    Debug::SetLogBook(nullptr, nullptr);
    currentWorld = nullptr;
}

World& World::Current() {
    if (!currentWorld) {
        std::fprintf(stderr, "engine: no world exists\n");
        std::abort();
    }
    return *currentWorld;
}

World* World::CurrentOrNull() {
    return currentWorld;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
    GameObject& ref = *go;
    // The object remembers its index in the owning list, which lets ReleaseObject remove it
    // without a search.
    ref.slot = objects.size();
    ref.sceneHandle = currentSceneHandle;
    objects.push_back(std::move(go));
    // A new object starts as a root even when a parent is given; SetParent moves it once the slot
    // and the lists are in place.
    roots.push_back(&ref.transform());
    if (building()) builtObjects.push_back(&ref);
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

// Bit k of overriddenSteps puts the component into list k: a mask of 5 (bits 0 and 2) joins lists
// 0 and 2. The index is stored in stepSlots so that Unstep can clear the entry directly. Lists are
// joined even while the owner is inactive; ForEachStepped does the filtering.
void World::RegisterComponent(Component& c) {
    c.ownerDestroyRequested = c.owner->isDestroyRequested;
    for (int k = 0; k < kStepKinds; ++k) {
        if (!(c.overriddenSteps & (1u << k))) continue;
        c.stepSlots[k] = static_cast<int>(stepped[k].size());
        stepped[k].push_back(&c);
    }
    // During a build nothing wakes yet. The owner is noted even if it existed before the build or
    // is listed already; Build sorts out the duplicates.
    if (building()) {
        c.pendingBuildWake = true;
        builtObjects.push_back(c.owner);
        return;
    }
    // Under an inactive owner no callback runs now; WakeObjectTree gives the component its Awake
    // when the object becomes active.
    if (c.owner->activeInHierarchy()) {
        c.hasAwoken = true;
        c.Awake();
        // Awake may have disabled or destroyed the component, deactivated its owner or already
        // caused the enable, so each condition is read again after it.
        if (c.isEnabled && !c.destroyRequested && c.owner->activeInHierarchy() && !c.enableCalled)
            EnableComponent(c);
    }
}

// enableCalled pairs OnEnable with OnDisable. It changes before the callback, so a nested call
// from inside the callback does not repeat it. A component switched off and on again before its
// Start is queued twice; FlushStarts drops the second entry because hasStarted is set by then.
void World::EnableComponent(Component& c) {
    if (c.enableCalled) return;
    c.enableCalled = true;
    if (!c.hasStarted) pendingStart.push_back(&c);
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled) return;
    c.enableCalled = false;
    c.OnDisable();
}

// Wakes an object's components first, then its active children. Activity is read again at each
// step because an Awake or OnEnable may switch the object off, which ends the walk there.
// Components that woke earlier skip Awake and only get OnEnable.
void World::WakeObjectTree(GameObject& go) {
    if (go.isDestroyRequested) return;
    for (size_t i = 0; i < go.components.size(); ++i) {
        if (!go.activeInHierarchy()) return;
        Component& c = *go.components[i];
        if (i == 0 || c.pendingBuildWake || c.destroyRequested) continue;  // 0 is the transform
        if (!c.hasAwoken) {
            c.hasAwoken = true;
            c.Awake();
        }
        if (c.isEnabled && !c.destroyRequested && go.activeInHierarchy()) EnableComponent(c);
    }
    // A copy, because callbacks in the child trees may re-parent objects and change the original
    // list under the loop.
    auto children = go.transform().children;
    for (Transform* child : children)
        if (child->gameObject().isActiveSelf && go.activeInHierarchy()) WakeObjectTree(child->gameObject());
}

// Switches a tree off and stops its routines. Children that are inactive themselves are skipped,
// since their subtrees were already off before this call.
void World::DeactivateObjectTree(GameObject& go) {
    for (size_t i = 1; i < go.components.size(); ++i) {
        Component& c = *go.components[i];
        DisableComponent(c);
        scheduler->StopAll(c);
    }
    auto children = go.transform().children;
    for (Transform* child : children)
        if (child->gameObject().isActiveSelf) DeactivateObjectTree(child->gameObject());
}

// Brings destruction marks and activity in line with the new parent; wasActive is the object's
// state before the move. An object moved from under a marked parent to an unmarked one loses the
// inherited mark, while one moved under a marked parent gains it. Its own destroyMarked keeps it
// marked anywhere.
void World::OnReparented(GameObject& go, bool wasActive) {
    ++hierarchyChanges;
    Transform* parent = go.transform().parent();
    bool marked = go.destroyMarked || (parent && parent->gameObject().isDestroyRequested);
    if (marked != go.isDestroyRequested) {
        MarkTree(go, marked);
        // A tear-down switches components off without changing the object's active state, so
        // wasActive and nowActive can both be true here and the check below would not wake it
        // again.
        if (!marked) ReviveSurvivors(go);
    }
    bool nowActive = go.activeInHierarchy();
    if (!wasActive && nowActive)
        WakeObjectTree(go);
    else if (wasActive && !nowActive)
        DeactivateObjectTree(go);
}

// Erasing rather than swapping keeps the remaining roots in order, which searches rely on. A
// transform that is not a root is ignored.
void World::RemoveRoot(Transform& t) {
    auto it = std::find(roots.begin(), roots.end(), &t);
    if (it != roots.end()) roots.erase(it);
}

void World::Build(const std::function<void()>& fn) {
    ++buildDepth;
    fn();
    // Only the outermost build wakes anything; what an inner build made stays in builtObjects
    // until then.
    if (--buildDepth > 0) return;

    // Wake what the build made, subtree by subtree, each in hierarchy order.
    auto built = std::move(builtObjects);
    // A moved-from vector has an unspecified content, and the wakes below may start builds of
    // their own that fill this list again.
    builtObjects.clear();
    std::unordered_set<GameObject*> involved(built.begin(), built.end());
    std::vector<GameObject*> subtreeRoots;
    std::unordered_set<GameObject*> seen;
    // Keeps only the topmost built objects. If a build makes A, B under A, and C under an object
    // that existed before, the roots are A and C; B wakes as part of A and must not be woken
    // separately.
    for (GameObject* go : built) {
        if (!seen.insert(go).second) continue;
        bool underAnother = false;
        for (Transform* t = go->transform().parent(); t && !underAnother; t = t->parent())
            underAnother = involved.count(&t->gameObject()) > 0;
        if (!underAnother) subtreeRoots.push_back(go);
    }
    std::vector<GameObject*> order;
    for (GameObject* root : subtreeRoots)
        CollectHierarchy(root->transform(), order);
    // The flags are cleared across all the subtrees before the first wake, because WakeObjectTree
    // passes over components that still carry one.
    for (GameObject* go : order)
        for (auto& c : go->components)
            c->pendingBuildWake = false;
    for (GameObject* root : subtreeRoots)
        if (root->IsAlive() && root->activeInHierarchy()) WakeObjectTree(*root);
}

void World::CollectHierarchy(Transform& t, std::vector<GameObject*>& out) const {
    out.push_back(&t.gameObject());
    for (Transform* child : t.children)
        CollectHierarchy(*child, out);
}

// Copies parent before children and records each original with its copy in the map. It is called
// inside Build, so attaching a component does not wake it while the tree is half finished.
GameObject& World::CopyTree(const GameObject& original, Transform* parent, CopyMap& map,
                            std::vector<Component*>& copies) {
    GameObject& go = CreateGameObject(original.name(), parent);
    go.objectTag = original.objectTag;
    go.objectLayer = original.objectLayer;
    go.isStatic = original.isStatic;
    go.hidden = original.hidden;
    // Set directly, with no wake or switch-off; the end of the build reads it.
    go.isActiveSelf = original.isActiveSelf;
    const Transform& from = original.transform();
    go.transform().SetLocalPositionAndRotation(from.localPosition(), from.localRotation());
    go.transform().SetLocalScale(from.localScale());
    map.Add(original, go);
    map.Add(from, go.transform());
    for (size_t i = 1; i < original.components.size(); ++i) {
        const Component& c = *original.components[i];
        // A component without a factory cannot be recreated and is left out of the copy, as is one
        // that is itself waiting for destruction.
        if (!c.factory || c.destroyRequested) continue;
        std::unique_ptr<Component> copy = c.factory();
        copy->factory = c.factory;
        copy->copier = c.copier;
        // RegisterComponent chooses the step lists from this mask, so it has to be copied before
        // the component is attached.
        copy->overriddenSteps = c.overriddenSteps;
        if (c.copier) c.copier(*copy, c);
        Component& attached = go.Attach(std::move(copy));
        map.Add(c, attached);
        copies.push_back(&attached);
    }
    // Children that are merely marked are copied too; only those whose OnDestroy stage has been
    // reached are left out.
    for (Transform* child : from.children)
        if (child->gameObject().teardownStage < kDestroyed)
            CopyTree(child->gameObject(), &go.transform(), map, copies);
    return go;
}

// With a parent the copy keeps the original's local pose under it. Without one the world pose is
// passed on, as the local values would be relative to a parent the copy lacks: an original at
// local x 2 under an unrotated, unscaled parent at x 10 gives a root at x 12.
GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    if (parent) return CopyAndPlace(original, parent, nullptr, nullptr);
    Vector3 pos = original.transform().position();
    Quaternion rot = original.transform().rotation();
    return CopyAndPlace(original, nullptr, &pos, &rot);
}

GameObject& World::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    return CopyAndPlace(original, parent, &position, &rotation);
}

// Either position and rotation are both given or both are null, since only position is tested.
// When called inside another build, the returned object has not woken yet.
GameObject& World::CopyAndPlace(const GameObject& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation) {
    GameObject* result = nullptr;
    Build([&] {
        CopyMap map;
        std::vector<Component*> copies;
        map.Activate();
        result = &CopyTree(original, parent, map, copies);
        map.Complete();
        result->SetName(original.name() + "(Clone)");
        if (position) result->transform().SetPositionAndRotation(*position, *rotation);
        // Runs only after the whole tree is copied and placed, so a component can look up the copy
        // of an object that comes later in the tree than itself.
        for (Component* c : copies)
            c->OnCopied(map);
    });
    return *result;
}

// Works on the whole tree from its root, even when a child is passed. The handle -1 is what
// DestroyAllObjects looks for, and it looks at the root only.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    std::vector<GameObject*> tree;
    CollectHierarchy(root, tree);
    for (GameObject* go : tree)
        go->sceneHandle = -1;
}

void World::Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    if (dynamic_cast<Transform*>(target)) {
        Debug::LogError("Destroying a transform is not allowed; destroy its game object instead");
        return;
    }
    // The request waits on the current clock: asked for at time 10 with a delay of 2.5, it falls
    // due at 12.5. The object is not marked until then and keeps stepping. The stored lifeline
    // tells later whether the target died in the meantime.
    if (delay > 0) {
        delayedDestroys.push_back(
            DelayedDestroy{target, target->lifeline(), timeAsDouble() + delay, nextDestroyOrder++});
        std::push_heap(delayedDestroys.begin(), delayedDestroys.end(), DueLater);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        // destroyMarked is the object's own request, isDestroyRequested also covers one inherited
        // from above. An object under a marked parent therefore still records its own request
        // here, and stays doomed if it is moved out.
        if (go->destroyMarked) return;
        go->destroyMarked = true;
        if (!go->isDestroyRequested) MarkTree(*go, true);  // no more steps this frame
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyRequested) return;
        c->destroyRequested = true;
    }
    destroyQueue.emplace_back(target, target->lifeline());
}

// Unlike Destroy, this ignores a transform without logging, and runs the callbacks and frees the
// target before it returns.
void World::DestroyImmediate(Object* target) {
    if (!target || !target->IsAlive() || dynamic_cast<Transform*>(target)) return;
    DestroyNow(target);
}

// The standard heap functions keep the greatest element in front, so ordering by "due later" puts
// the earliest there: of 3 and 5, the 3. Equal times fall back to the order of the requests.
bool World::DueLater(const DelayedDestroy& a, const DelayedDestroy& b) {
    if (a.due != b.due) return a.due > b.due;
    return a.order > b.order;
}

// Takes what is due off the heap, then handles it in request order rather than due order: a first
// request due at 5 and a second due at 4, both met in a frame at time 6, run first, then second.
// The targets are only marked and queued here, so they miss this frame's steps and are freed at
// its end.
void World::ProcessDelayedDestroys() {
    std::vector<DelayedDestroy> due;
    while (!delayedDestroys.empty() && timeAsDouble() >= delayedDestroys.front().due - 1e-9) {
        std::pop_heap(delayedDestroys.begin(), delayedDestroys.end(), DueLater);
        due.push_back(std::move(delayedDestroys.back()));
        delayedDestroys.pop_back();
    }
    std::sort(due.begin(), due.end(),
              [](const DelayedDestroy& a, const DelayedDestroy& b) { return a.order < b.order; });
    for (auto& d : due)
        if (d.life->alive) Destroy(d.target);
}

// Loops because OnDisable and OnDestroy may queue further destructions; those are carried out in
// the same pass instead of a frame later.
void World::ProcessDestroyQueue() {
    while (!destroyQueue.empty()) {
        auto queue = std::move(destroyQueue);
        destroyQueue.clear();
        // An entry may already be gone with an earlier one (its parent); the lifeline tells.
        for (auto& [target, life] : queue)
            if (life->alive) DestroyNow(target);
    }
}

void World::DestroyNow(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(*c);
}

// OnDisable comes before OnDestroy, and a component that never woke gets no OnDestroy. Routines
// and invokes are cancelled after the callbacks, as these may still start some. The raw pointers
// in pendingStart and the step lists must be gone before the erase frees the component.
void World::DestroyComponentNow(Component& c) {
    GameObject& go = *c.owner;
    c.destroyRequested = true;
    DisableComponent(c);
    if (c.hasAwoken) c.OnDestroy();
    scheduler->StopAll(c);
    scheduler->CancelInvoke(c, nullptr);
    std::erase(pendingStart, &c);
    Unstep(c);
    auto it =
        std::find_if(go.components.begin(), go.components.end(), [&](auto& p) { return p.get() == &c; });
    if (it != go.components.end()) go.components.erase(it);  // frees the component
}

// The tree is walked as it stands, again after every object's callbacks: what a callback moves out
// of it lives on (see OnReparented), what it moves in is taken. First every object is switched off,
// top-down, then every object gets its OnDestroy, top-down; then what is below the object then is freed.
// Before all that, each object of the tree gets its destruction notice, top-down.
void World::DestroyObjectNow(GameObject& go, bool notify) {
    if (go.teardownStage != kAlive) return;  // its destruction already runs
    go.destroyMarked = true;
    if (!go.isDestroyRequested) MarkTree(go, true);

    if (notify) {
        auto notice = [](GameObject& o, uint8_t) { o.onDestroying.Invoke(); };
        WalkUntilSettled(go, kNotified, notice);
    }

    auto switchOff = [this](GameObject& o, uint8_t) { SwitchOffForTeardown(o); };
    WalkUntilSettled(go, kSwitchedOff, switchOff);

    std::vector<std::pair<GameObject*, std::shared_ptr<Lifeline>>> doomed;  // objects whose OnDestroy ran
    auto destroy = [&](GameObject& o, uint8_t before) {
        if (before < kSwitchedOff) SwitchOffForTeardown(o);  // moved in after the first walk
        o.destroyMarked = true;  // stays doomed wherever a later callback moves it
        doomed.emplace_back(&o, o.lifeline());
        RunDestroyCallbacks(o);
    };
    // Repeats until a full pass sees no re-parenting. Objects already at kDestroyed do not get
    // their callbacks again, so a repeated pass reaches only newcomers.
    for (;;) {
        uint64_t changes = hierarchyChanges;
        VisitDyingTree(go, kDestroyed, destroy);
        // A doomed object that a later callback moved out takes what is below it along.
        for (size_t i = 0; i < doomed.size(); ++i) {
            // The entry is copied, not referenced: the visit below may append to doomed and move
            // its storage.
            auto [o, life] = doomed[i];
            Transform* parent = life->alive ? o->transform().parent() : nullptr;
            if (life->alive && o != &go && (!parent || parent->gameObject().teardownStage != kDestroyed))
                VisitDyingTree(*o, kDestroyed, destroy);
        }
        if (hierarchyChanges == changes) break;
    }

    // Gathers the tree, then doomed objects that callbacks moved elsewhere and that are still
    // alive. After this point no OnDestroy runs, only release.
    std::vector<GameObject*> gone;
    TakeForRelease(go, gone);
    for (auto& [o, life] : doomed)
        if (life->alive) TakeForRelease(*o, gone);
    // OnDestroy may have started routines or invokes on any component of the tree, so they are
    // cancelled across the whole list before the first object is freed.
    for (GameObject* o : gone)
        for (auto& c : o->components) {
            scheduler->StopAll(*c);
            scheduler->CancelInvoke(*c, nullptr);
        }
    // The list has parents before their children, so going backwards frees children first.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        ReleaseObject(**it);
    // If this destruction was started from a callback of another one, the changed count makes the
    // outer walk look at its tree again.
    ++hierarchyChanges;
}

// Calls fn on the marked objects of a tree that have not reached the stage. The stage is raised
// before the call, so a nested walk cannot call fn twice, and the former stage is passed along. An
// object already at the stage is skipped, but its children are still visited, which is how
// newcomers are found.
template <class Fn>
bool World::VisitDyingTree(GameObject& go, uint8_t stage, Fn& fn) {
    bool ran = false;
    if (go.teardownStage < stage) {
        uint8_t before = go.teardownStage;
        go.teardownStage = stage;
        fn(go, before);
        ran = true;
    }
    // Indices are re-read after every child: callbacks may change the list. What a shifted index
    // skips, the caller's next walk finds.
    auto& children = go.transform().children;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.isDestroyRequested) ran = VisitDyingTree(child, stage, fn) || ran;
    }
    return ran;
}

// A walk without any re-parenting cannot have skipped a child through a shifted index, so one such
// walk is enough to stop.
template <class Fn>
void World::WalkUntilSettled(GameObject& go, uint8_t stage, Fn& fn) {
    for (;;) {
        uint64_t changes = hierarchyChanges;
        VisitDyingTree(go, stage, fn);
        if (hierarchyChanges == changes) return;
    }
}

// Leaves the object's own active flag alone, which is what lets ReviveSurvivors switch it on again
// with WakeObjectTree.
void World::SwitchOffForTeardown(GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 1; i < o.components.size(); ++i)
        DisableComponent(*o.components[i]);
}

void World::RunDestroyCallbacks(GameObject& o) {
    for (size_t i = 1; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        c.destroyRequested = true;
        if (c.hasAwoken) c.OnDestroy();
    }
}

void World::TakeForRelease(GameObject& root, std::vector<GameObject*>& out) {
    // A doomed object may lie below another one that was taken already; listing it twice would
    // free it twice.
    if (root.teardownStage == kReleased) return;
    // A parent that survives must not keep the freed object in its child list.
    root.transform().DetachFromParent();
    CollectForRelease(root, out);
}

void World::CollectForRelease(GameObject& go, std::vector<GameObject*>& out) {
    go.teardownStage = kReleased;
    out.push_back(&go);
    for (Transform* child : go.transform().children)
        CollectForRelease(child->gameObject(), out);
}

// Clearing stops mattering at an object with its own mark: if the mark above is lifted, a child
// that was destroyed by its own request stays marked, and so does what is below it. Components
// hold a copy of the flag so that the step loops need not go through the owner.
void World::MarkTree(GameObject& go, bool aboveMarked) {
    bool marked = go.destroyMarked || aboveMarked;
    go.isDestroyRequested = marked;
    for (auto& c : go.components)
        c->ownerDestroyRequested = marked;
    for (Transform* child : go.transform().children)
        MarkTree(child->gameObject(), marked);
}

// An object moved out of a tree whose destruction runs lives on as a normal object: switched on
// again where the destruction had already switched it off.
void World::ReviveSurvivors(GameObject& go) {
    // If nothing had been switched off, the components are still enabled and there is nothing to
    // wake.
    if (!ResetTeardown(go)) return;
    if (go.activeInHierarchy()) WakeObjectTree(go);
}

// Returns whether anything had been switched off. A survivor that only got its notice is alive
// again too, so a later destruction notifies it once more.
bool World::ResetTeardown(GameObject& go) {
    if (go.isDestroyRequested) return false;
    bool any = go.teardownStage == kSwitchedOff;
    if (go.teardownStage == kNotified || go.teardownStage == kSwitchedOff) go.teardownStage = kAlive;
    // The recursive call stands left of the ||, so it runs for each child even once any is true.
    for (Transform* child : go.transform().children)
        any = ResetTeardown(child->gameObject()) || any;
    return any;
}

void World::ReleaseObject(GameObject& go) {
    for (auto& c : go.components) {
        std::erase(pendingStart, c.get());
        if (c.get() != go.objectTransform) Unstep(*c);
    }
    size_t slot = go.slot;
    if (slot < objects.size() && objects[slot].get() == &go) {
        // The object is taken out first and the last one fills its slot: removing slot 2 of 5
        // moves the object from slot 4 to 2. The lists are consistent again before destructors run
        // at the end of this block. The owning list thus has no meaningful order; hierarchy order
        // comes from roots.
        std::unique_ptr<GameObject> doomed = std::move(objects[slot]);
        if (slot + 1 != objects.size()) {
            objects[slot] = std::move(objects.back());
            objects[slot]->slot = slot;
        }
        objects.pop_back();
        // doomed (and its components) are freed here
    }
}

void World::DestroyAllObjects(bool keepPersistent) {
    // The roots are looked at again after each tree: its callbacks may have moved objects out to
    // the root or made new ones, and those go too unless they are kept.
    auto goes = [&](Transform* root) {
        const GameObject& go = root->gameObject();
        return go.teardownStage == kAlive && !(keepPersistent && go.sceneHandle == -1);
    };
    // Searches from the start each time, since the callbacks may have changed roots and made the
    // iterator invalid. Trees already being destroyed do not match, as their stage is no longer
    // kAlive.
    for (auto it = std::find_if(roots.begin(), roots.end(), goes); it != roots.end();
         it = std::find_if(roots.begin(), roots.end(), goes))
        DestroyObjectNow((*it)->gameObject(), false);
    if (keepPersistent) return;  // pending destroys of kept objects stay due
    destroyQueue.clear();
    delayedDestroys.clear();
}

// Leaves a null in place of the component, so indices in a running step loop and the slots of
// other components stay valid.
void World::Unstep(Component& c) {
    for (int k = 0; k < kStepKinds; ++k) {
        if (c.stepSlots[k] < 0) continue;
        stepped[k][static_cast<size_t>(c.stepSlots[k])] = nullptr;
        c.stepSlots[k] = -1;
        ++steppedHoles[k];
    }
}

// Removes the nulls and renumbers the slots. This shifts entries, so it must not run inside a step
// loop; Step calls it after them.
void World::CompactStepped() {
    for (int k = 0; k < kStepKinds; ++k) {
        auto& list = stepped[k];
        // Compacts only with at least 64 holes that make up a quarter of the list or more: 64
        // holes in 256 entries qualify, 64 in 300 do not.
        if (steppedHoles[k] < 64 || steppedHoles[k] * 4 < static_cast<int>(list.size())) continue;
        std::erase(list, nullptr);
        for (size_t i = 0; i < list.size(); ++i)
            list[i]->stepSlots[k] = static_cast<int>(i);
        steppedHoles[k] = 0;
    }
}

// ---------------------------------------------------------------- searches

// Searches walk every object each frame: the walk recurses directly, without a wrapped callable.
void World::VisitTree(Transform& t, const std::function<void(GameObject&)>& fn, bool includeInactive) {
    GameObject& go = t.gameObject();
    // Checking each object's own flag is enough, because an inactive one ends the descent and the
    // walk starts at the roots. A hidden object hides its subtree even when inactive objects are
    // included.
    if (go.hidden || (!includeInactive && !go.activeSelf())) return;
    fn(go);
    for (Transform* child : t.children)
        VisitTree(*child, fn, includeInactive);
}

void World::ForEachObject(const std::function<void(GameObject&)>& fn, bool includeInactive) const {
    // The callback may create, destroy or move roots, so the loop runs over a copy.
    auto rootsCopy = roots;
    for (Transform* root : rootsCopy)
        VisitTree(*root, fn, includeInactive);
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // "/A/B/C" splits into first "A", which must then be a root, and rest "B/C". Without the
    // leading slash, "A" may sit at any depth.
    bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (found || go.destroyRequested() || go.name() != first) return;
            if (fromRoot && go.transform().parent()) return;
            if (rest.empty()) {
                found = &go;
                return;
            }
            // The rest is looked up below the matching object. If that fails or the result is
            // inactive, the search goes on with the next object of the same name.
            Transform* t = go.transform().Find(rest);
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        },
        false);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found && !go.destroyRequested() && go.CompareTag(tag)) found = &go;
        },
        false);
    return found;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& go) {
            if (!go.destroyRequested() && go.CompareTag(tag)) out.push_back(&go);
        },
        false);
    return out;
}

// ---------------------------------------------------------------- time and frame loop

bool World::SetFixedDeltaTime(float value) {
    // The comparison is negated so that NaN, for which every comparison is false, is refused too.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Debug::LogWarning("A fixed time step of " + std::to_string(value) + " s was refused; it stays " +
                          std::to_string(fixedDt) + " s");
        return false;
    }
    fixedDt = value;
    return true;
}

void World::SetTimeScale(float value) {
    // Zero is allowed and pauses scaled time: with a time of 0 added, no new fixed step falls due,
    // while Update still runs with a delta of 0.
    if (!(value >= 0.0f) || !std::isfinite(value)) {
        Debug::LogWarning("A time scale of " + std::to_string(value) + " was refused; it stays " +
                          std::to_string(scale));
        return;
    }
    scale = value;
}

// Start may enable further components, so the queue is taken in batches until none is ready.
// Entries that have started are dropped, which also removes duplicates.
void World::FlushStarts() {
    while (!pendingStart.empty()) {
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        for (size_t i = 0; i < batch.size(); ++i) {
            Component* c = batch[i];
            if (c->hasStarted || c->destroyRequested) continue;
            if (!c->enableCalled) {
                pendingStart.push_back(c);  // starts when it is switched on again
                continue;
            }
            c->hasStarted = true;
            c->Start();
        }
        // Components switched off before their start stay queued; only start the rest.
        bool anyReady = false;
        // Without this check the loop would never end while a switched-off component waits in the
        // queue.
        for (Component* c : pendingStart)
            if (c->enableCalled && !c->hasStarted) anyReady = true;
        if (!anyReady) break;
    }
}

template <class Fn>
void World::ForEachStepped(StepKind step, Fn&& fn) {
    auto& list = stepped[step];
    // The count is taken once: components added by a callback wait for the next run of this step.
    // Access by index stays valid when the list grows.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->enableCalled || !c->hasStarted || c->destroyRequested || c->ownerDestroyRequested)
            continue;
        fn(*c);
    }
}

void World::RunFixedStep() {
    fixedTimeNow += fixedDt;
    ++fixedSteps;
    // While this is set, time() and deltaTime() report the fixed clock, so it has to cover the
    // callbacks, services and routines below.
    inFixedStep = true;
    FlushStarts();
    ForEachStepped(kFixedStep, [](Component& c) { c.FixedUpdate(); });
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnFixedStep();
    scheduler->ResumeAfterFixedStep();
    inFixedStep = false;
}

// Runs the fixed steps that fit the scaled time so far and leaves the remainder for later frames.
// With steps of 0.02 and a first frame of 0.05, steps end at 0.02 and 0.04; the one to 0.06 waits.
void World::FixedSteps() {
    // Tolerance for the float steps adding up in double time.
    while (fixedTimeNow + fixedDt <= timeNow + 1e-7)
        RunFixedStep();
}

void World::Step(float unscaledDeltaTime) {
    if (quit) return;
    if (!(unscaledDeltaTime >= 0.0f) || !std::isfinite(unscaledDeltaTime)) {
        Debug::LogWarning("A frame time of " + std::to_string(unscaledDeltaTime) +
                          " s was refused; the frame runs with 0");
        unscaledDeltaTime = 0.0f;
    }
    ++frames;
    unscaledDt = unscaledDeltaTime;
    // The cap applies before the scale, and only to scaled time: a frame of 1 s at scale 2 with
    // the default cap advances time by 2/3 s, but unscaled time by 1 s. It also limits how many
    // fixed steps a long frame can cause.
    scaledDt = std::min(unscaledDeltaTime, maximumDeltaTime) * scale;
    unscaledTimeNow += unscaledDeltaTime;
    timeNow += scaledDt;

    // Indexed because a callback may request a new service, which grows the list; the new one is
    // then reached by the same loop.
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnFrameBegin();
    ProcessDelayedDestroys();
    FlushStarts();
    FixedSteps();

    // Starts are flushed again before the frame and late steps, so components enabled by an
    // earlier phase get their Start in time to take part.
    FlushStarts();
    ForEachStepped(kFrameStep, [](Component& c) { c.Update(); });
    scheduler->ResumeAfterUpdate();
    scheduler->RunDueInvokes();
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnAfterUpdate();

    FlushStarts();
    ForEachStepped(kLateStep, [](Component& c) { c.LateUpdate(); });
    ForEachStepped(kBeforeRenderStep, [](Component& c) { c.OnBeforeRender(); });
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnBeforeRender();
    ForEachStepped(kGUIStep, [](Component& c) { c.OnGUI(); });
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnRender();
    scheduler->ResumeAtEndOfFrame();

    // Memory is freed only after the step loops, rendering and end-of-frame routines. Compaction
    // follows to count the new holes, and scene requests come after both.
    ProcessDestroyQueue();
    CompactStepped();
    if (sceneState->HasRequests()) sceneState->ProcessRequests();
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnFrameEnd();
}

// A run of 1 s in frames of 0.02 s is 50 frames: the float 0.02 lies slightly below its decimal
// value, so the quotient is just over 50 and would round up to 51 without the small subtraction.
// Lengths of 0 or less run nothing, and a quit ends the loop early.
void World::Run(float seconds, float frameTime) {
    if (!(frameTime > 0.0f) || !(seconds > 0.0f)) return;
    // Counted in frames, so float rounding of the two lengths never adds a frame.
    double frames = std::ceil(static_cast<double>(seconds) / frameTime - 1e-4);
    for (double i = 0; i < frames && !quit; ++i)
        Step(frameTime);
}

void World::RaiseSceneLoaded() {
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnSceneLoaded();
}

// ---------------------------------------------------------------- application

void World::Quit() {
    if (quit) return;
    // Components are collected before the first callback, so changes to the hierarchy do not
    // disturb the walk. Disabled ones are told as well, provided they have woken.
    std::vector<Component*> all;
    ForEachObject([&](GameObject& go) {
        for (size_t i = 1; i < go.components.size(); ++i)
            all.push_back(go.components[i].get());
    });
    for (Component* c : all)
        if (c->IsAlive() && c->hasAwoken) c->OnApplicationQuit();
    for (size_t i = 0; i < services.size(); ++i)
        services[i]->OnQuit();
    // Services get OnQuit before this, while the objects still exist.
    DestroyAllObjects(false);
    quit = true;
}

void World::SetFocus(bool value) {
    focused = value;
    std::vector<Component*> all;
    ForEachObject([&](GameObject& go) {
        for (size_t i = 1; i < go.components.size(); ++i)
            all.push_back(go.components[i].get());
    });
    // Only components that are switched on hear of a focus change, in contrast to Quit.
    for (Component* c : all)
        if (c->IsAlive() && c->enableCalled) c->OnApplicationFocus(value);
}

std::string World::LayerToName(int layer) const {
    if (layer < 0 || layer >= 32) return "";
    return layerNames[static_cast<size_t>(layer)];
}

int World::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    // For a name used twice, the lowest layer wins.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

void World::SetLayerName(int layer, std::string name) {
    // A layer outside 0 to 31 is ignored without a warning.
    if (layer >= 0 && layer < 32) layerNames[static_cast<size_t>(layer)] = std::move(name);
}

}  // namespace engine
