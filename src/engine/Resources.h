#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/WorldService.h"

namespace engine {

class World;

// Object templates and data assets by name, registered in code like scenes. A template is built
// on first use in each world and kept inactive-in-hierarchy under a hidden resources root, so it
// never wakes and active-only searches pass it by; its own root stays active, so a copy made of
// it at the top level is active and wakes once complete.
class Resources {
public:
    // Makes the template's root object (with its children and components) in the world given.
    using Builder = std::function<GameObject&(World&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(std::string_view name);
    // The template, or null (with a warning) for a name nobody registered.
    static GameObject* Load(const std::string& name);

    // A data asset (a hand pose, ...). Each world gets its own copy of the value on first load.
    template <class T>
    static void RegisterAsset(const std::string& name, T value);
    // The asset, or null (with a warning) for an unknown name or an asset of another type.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& name);

private:
    using AssetMaker = std::function<std::shared_ptr<void>()>;
    static void RegisterAssetMaker(const std::string& name, std::type_index type, AssetMaker make);
    static std::shared_ptr<void> LoadAssetOfType(const std::string& name, std::type_index type);
};

// The templates and assets of one world.
class ResourceStore : public WorldService {
public:
    GameObject* Template(const std::string& name, const Resources::Builder& builder);
    std::shared_ptr<void> Asset(const std::string& name, const std::function<std::shared_ptr<void>()>& make);
    // The hidden, inactive parent of the templates (made on first use).
    GameObject& root();

private:
    Ref<GameObject> rootObject;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;
    std::map<std::string, std::shared_ptr<void>, std::less<>> assets;
};

template <class T>
void Resources::RegisterAsset(const std::string& name, T value) {
    RegisterAssetMaker(
        name, std::type_index(typeid(T)),
        [value = std::move(value)]() -> std::shared_ptr<void> { return std::make_shared<T>(value); });
}

template <class T>
std::shared_ptr<T> Resources::LoadAsset(const std::string& name) {
    return std::static_pointer_cast<T>(LoadAssetOfType(name, std::type_index(typeid(T))));
}

}  // namespace engine
