#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

namespace Torvik {

class Grabber;

// Hands a fresh magazine or shell for the gun held in either hand from limited stocks, and shows
// its own object only while a gun is held.
class AmmoDispenser : public engine::Behaviour {
public:
    engine::Ref<Grabber> LeftGrabber;
    engine::Ref<Grabber> RightGrabber;
    engine::Ref<engine::GameObject> AmmoDispenserObject;
    engine::Ref<engine::GameObject> PistolClip;
    engine::Ref<engine::GameObject> ShotgunShell;
    engine::Ref<engine::GameObject> RifleClip;
    int CurrentPistolClips = 5;
    int CurrentRifleClips = 5;
    int CurrentShotgunShells = 30;

    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    // Puts a fresh magazine or shell into the grabbing hand.
    void GrabAmmo(Grabber* grabber);
    // Chooses a template for the guns in hand and takes one from its stock; null when there is none.
    engine::GameObject* GetAmmo();
    // Returns one to the stock its name says.
    void AddAmmo(const std::string& name);

private:
    struct Choice {
        engine::GameObject* ammo = nullptr;
        int* stock = nullptr;
    };
    Choice TakeAmmo();
    bool HoldsGun(const engine::Ref<Grabber>& hand, const char* kind) const;
};

}  // namespace Torvik
