#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "input/InputEnums.h"

namespace engine {
class Transform;
}

namespace Torvik {

class CharacterIK;
class HandController;
class UIPointer;

// Keeps the hand models under each hand, shows one pair at a time, cycles them on a controller
// button, hands each hand controller the animator of its new model, shows the full-body avatar
// only with "IK" models and places the UI pointer to suit the model. Can remember the choice in
// the stored preference "HandSelection".
class HandModelSelector : public engine::Behaviour {
public:
    int DefaultHandsModel = 1;
    bool LoadHandSelectionFromPrefs = false;
    ControllerBinding ToggleHandsInput = ControllerBinding::RightThumbstickDown;
    engine::Ref<engine::Transform> LeftHandGFXHolder;
    engine::Ref<engine::Transform> RightHandGFXHolder;
    engine::Ref<CharacterIK> IKBody;

    void Start() override;
    void Update() override;
    void OnCopied(engine::CopyMap& map) override;

    // Shows the models at `index` (an index outside the left list shows model 0), and stores the
    // index when `save` is set.
    void ChangeHandsModel(int index, bool save);

    int currentModelIndex() const { return modelIndex; }
    engine::Transform* activeLeftModel() const { return activeLeft.get(); }
    engine::Transform* activeRightModel() const { return activeRight.get(); }

private:
    static std::vector<engine::Ref<engine::Transform>> ChildrenOf(const engine::Transform* holder);
    static engine::Transform* ShowModel(const std::vector<engine::Ref<engine::Transform>>& models, int index);
    static HandController* ControllerAbove(const engine::Transform* holder);
    void HandOverAnimators(const std::string& leftName);
    void PlacePointer(const std::string& leftName);

    int modelIndex = 0;
    engine::Ref<UIPointer> pointer;
    std::vector<engine::Ref<engine::Transform>> leftModels;
    std::vector<engine::Ref<engine::Transform>> rightModels;
    engine::Ref<engine::Transform> activeLeft;
    engine::Ref<engine::Transform> activeRight;
};

}  // namespace Torvik
