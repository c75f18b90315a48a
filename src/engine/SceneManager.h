#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class World;

enum class LoadSceneMode { Single, Additive };

struct Scene {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

// Scenes are named builder functions registered in code. Loading one by name replaces (or adds to)
// the current scene at the end of the frame; an unknown name is an error in the log and the
// current scene stays.
class SceneManager {
public:
    using Builder = std::function<void(World&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> RegisteredNames();

    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene GetActiveScene();
    // Raised after a scene was built and woken, before its components start.
    static StaticEvent<const Scene&, LoadSceneMode>& sceneLoaded();
};

// The scene state of one world.
class SceneManagerState {
public:
    explicit SceneManagerState(World& world) : world(world) {}

    void Request(const std::string& name, LoadSceneMode mode);
    bool HasRequests() const { return !requests.empty(); }
    // Carries out the requested loads (the world calls this at the end of the frame).
    void ProcessRequests();
    // Loads at once (program start and tests). Returns false for an unknown name.
    bool LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    const Scene& active() const { return activeScene; }
    const std::vector<std::string>& loadHistory() const { return history; }

private:
    World& world;
    Scene activeScene;
    int nextHandle = 1;
    std::vector<std::pair<std::string, LoadSceneMode>> requests;
    std::vector<std::string> history;
};

}  // namespace engine
