/*
 * Maps scene names to builder functions in a process-wide registry and loads them into the current
 * world. LoadScene only queues a request; ProcessRequests later hands each one to LoadNow, which
 * builds the scene and then tells the listeners. The code that asks for a scene therefore goes on
 * running in the old one.
 */
#include "engine/SceneManager.h"

#include "engine/Debug.h"
#include "engine/World.h"

namespace engine {
namespace {
std::map<std::string, SceneManager::Builder, std::less<>>& Registry() {
    static std::map<std::string, SceneManager::Builder, std::less<>> registry;
    return registry;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return Registry().find(name) != Registry().end(); }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& [name, builder] : Registry()) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { World::Current().scenes().Request(name, mode); }

Scene SceneManager::GetActiveScene() { return World::Current().scenes().active(); }

StaticEvent<const Scene&, LoadSceneMode>& SceneManager::sceneLoaded() {
    static StaticEvent<const Scene&, LoadSceneMode> event;
    return event;
}

void SceneManagerState::Request(const std::string& name, LoadSceneMode mode) { requests.emplace_back(name, mode); }

void SceneManagerState::ProcessRequests() {
    // The queue is moved out first, so a scene requested while another loads waits for the next
    // call.
    auto pending = std::move(requests);
    requests.clear();
    for (auto& [name, mode] : pending) LoadNow(name, mode);
}

bool SceneManagerState::LoadNow(const std::string& name, LoadSceneMode mode) {
    auto it = Registry().find(name);
    // Checked before anything is destroyed, so an unknown name leaves the world as it was.
    if (it == Registry().end()) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
        return false;
    }
    if (mode == LoadSceneMode::Single) world.DestroyAllObjects(true);
    Scene scene{name, nextHandle++};
    int previousHandle = world.currentSceneHandle;
    world.currentSceneHandle = scene.handle;
    // An additive scene becomes the active one only when there is no valid active scene yet.
    if (mode == LoadSceneMode::Single || !activeScene.IsValid()) {
        activeScene = scene;
        world.ResetLevelLoadTime();
    }
    history.push_back(name);
    // Copied, so a builder that registers its own name again doesn't replace the function being
    // run.
    SceneManager::Builder builder = it->second;
    world.Build([&] { builder(world); });
    // With handle 3 current, an additive scene given handle 4 is built under 4, and 3 is back
    // before the listeners run.
    if (mode == LoadSceneMode::Additive) world.currentSceneHandle = previousHandle;
    world.RaiseSceneLoaded();
    SceneManager::sceneLoaded().Invoke(scene, mode);
    return true;
}

}  // namespace engine
