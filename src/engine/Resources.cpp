/*
 * Keeps two process-wide registries, one of template builders and one of typed asset makers, and
 * turns a name into a result through the current world's ResourceStore. Registering only stores a
 * function; the work happens on the first load in a world. The store then caches by name, so later
 * loads there share the same object or value.
 */
#include "engine/Resources.h"

#include "engine/World.h"

namespace engine {
namespace {
// The maker returns an untyped pointer and LoadAsset casts it back unchecked, so the type stored
// here is what makes that cast valid.
struct AssetEntry {
    std::type_index type;
    std::function<std::shared_ptr<void>()> make;
};

// A function-local static is built on first use, so registration may run during static
// initialization in any order.
std::map<std::string, Resources::Builder, std::less<>>& Templates() {
    static std::map<std::string, Resources::Builder, std::less<>> registry;
    return registry;
}

std::map<std::string, AssetEntry, std::less<>>& Assets() {
    static std::map<std::string, AssetEntry, std::less<>> registry;
    return registry;
}
}  // namespace

void Resources::Register(const std::string& name, Builder builder) {
    Templates()[name] = std::move(builder);
}

bool Resources::IsRegistered(std::string_view name) {
    return Templates().find(name) != Templates().end();
}

GameObject* Resources::Load(const std::string& name) {
    auto it = Templates().find(name);
    if (it == Templates().end()) {
        Debug::LogWarning("Resources.Load: no resource named \"" + name + "\" is registered");
        return nullptr;
    }
    return World::Current().Service<ResourceStore>().Template(name, it->second);
}

void Resources::RegisterAssetMaker(const std::string& name, std::type_index type, AssetMaker make) {
    Assets().insert_or_assign(name, AssetEntry{type, std::move(make)});
}

std::shared_ptr<void> Resources::LoadAssetOfType(const std::string& name, std::type_index type) {
    auto it = Assets().find(name);
    if (it == Assets().end()) {
        Debug::LogWarning("Resources.Load: no asset named \"" + name + "\" is registered");
        return nullptr;
    }
    // The match is exact: asking for a base class of the registered type is refused too.
    if (it->second.type != type) {
        Debug::LogWarning("Resources.Load: the asset \"" + name + "\" is not of the type asked for");
        return nullptr;
    }
    return World::Current().Service<ResourceStore>().Asset(name, it->second.make);
}

GameObject& ResourceStore::root() {
    if (GameObject* existing = rootObject.get()) return *existing;
    GameObject& made = world().CreateGameObject("[Resources]");
    made.hidden = true;
    made.SetActive(false);
    world().DontDestroyOnLoad(made);
    rootObject = &made;
    return made;
}

GameObject* ResourceStore::Template(const std::string& name, const Resources::Builder& builder) {
    // A destroyed template leaves an entry that reads as empty, and it is built again. That is why
    // the entry is later written with insert_or_assign: emplace would keep the dead reference.
    if (auto it = templates.find(name); it != templates.end() && it->second) return it->second.get();
    GameObject& parent = root();
    GameObject* made = nullptr;
    world().Build([&] {
        made = &builder(world());
        // Parented inside the build, so nothing of it wakes when the build ends.
        made->transform().SetParent(&parent.transform(), false);
    });
    world().DontDestroyOnLoad(parent);
    templates.insert_or_assign(name, Ref<GameObject>(made));
    return made;
}

std::shared_ptr<void> ResourceStore::Asset(const std::string& name,
                                           const std::function<std::shared_ptr<void>()>& make) {
    auto it = assets.find(name);
    // The maker runs once per name, so a change made through one returned pointer is seen through
    // the others.
    if (it == assets.end()) it = assets.emplace(name, make()).first;
    return it->second;
}

}  // namespace engine
