/*
 * Fills one list of models per hand from the children of its holder, then switches both hands
 * together by a shared index. Each change, whether from start-up, the toggle button or an outside
 * caller, runs through ChangeHandsModel, which hides the old pair, shows the new one and then
 * adjusts animators, avatar and pointer. Those adjustments go by the name of the left model alone,
 * so renaming a model can change how it behaves.
 */
#include "hands/HandModelSelector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/animation/Animator.h"
#include "hands/CharacterIK.h"
#include "hands/HandController.h"
#include "input/InputBridge.h"
#include "ui/UIPointer.h"

namespace Torvik {

using engine::Transform;

namespace {
constexpr const char* kSelectionKey = "HandSelection";

std::string Lowercase(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWith(const std::string& text, std::string_view prefix) {
    // A text shorter than the prefix compares unequal, so it needs no length check.
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

void HandModelSelector::Start() {
    pointer = GetComponentInChildren<UIPointer>(true);
    // The lists must be filled before ChangeHandsModel runs, since it checks the index against
    // their sizes.
    leftModels = ChildrenOf(LeftHandGFXHolder.get());
    rightModels = ChildrenOf(RightHandGFXHolder.get());
    const int index = LoadHandSelectionFromPrefs
                          ? engine::PlayerPrefs::GetInt(kSelectionKey, DefaultHandsModel)
                          : DefaultHandsModel;
    // Not saved, as the index was just loaded or is merely the default.
    ChangeHandsModel(index, false);
}

void HandModelSelector::Update() {
    if (InputBridge::Instance().GetControllerBindingValue(ToggleHandsInput))
        ChangeHandsModel(modelIndex + 1, LoadHandSelectionFromPrefs);
}

std::vector<engine::Ref<Transform>> HandModelSelector::ChildrenOf(const Transform* holder) {
    std::vector<engine::Ref<Transform>> children;
    if (!holder) return children;
    for (int i = 0; i < holder->childCount(); ++i)
        children.emplace_back(holder->GetChild(i));
    return children;
}

void HandModelSelector::ChangeHandsModel(int index, bool save) {
    // Hiding comes before showing because the new index may equal the old one; the other way
    // round, that model would end up hidden.
    if (Transform* left = activeLeft.get()) left->gameObject().SetActive(false);
    if (Transform* right = activeRight.get()) right->gameObject().SetActive(false);

    // Out of either hand's list (a stored choice, a switcher, cycling past the end): the first model.
    const int count = static_cast<int>(std::min(leftModels.size(), rightModels.size()));
    // With 5 left and 4 right models the count is 4, so cycling on from index 3 asks for 4 and
    // wraps to 0. Negative indices also give 0.
    modelIndex = index >= 0 && index < std::max(count, 1) ? index : 0;
    activeLeft = ShowModel(leftModels, modelIndex);
    activeRight = ShowModel(rightModels, modelIndex);

    const std::string leftName = activeLeft ? activeLeft->name() : std::string();
    HandOverAnimators(leftName);
    if (CharacterIK* body = IKBody.get())
        body->gameObject().SetActive(leftName.find("IK") != std::string::npos);
    PlacePointer(leftName);
    if (save) engine::PlayerPrefs::SetInt(kSelectionKey, modelIndex);
}

Transform* HandModelSelector::ShowModel(const std::vector<engine::Ref<Transform>>& models, int index) {
    // With an empty list even index 0 is out of range, and the hand simply shows no model.
    if (index >= static_cast<int>(models.size())) return nullptr;
    Transform* model = models[static_cast<size_t>(index)].get();
    if (model) model->gameObject().SetActive(true);
    return model;
}

HandController* HandModelSelector::ControllerAbove(const Transform* holder) {
    // The controller is looked for on the direct parent of the holder only, so the holder must sit
    // right below it.
    const Transform* parent = holder ? holder->parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<HandController>() : nullptr;
}

void HandModelSelector::HandOverAnimators(const std::string& leftName) {
    HandController* left = ControllerAbove(LeftHandGFXHolder.get());
    HandController* right = ControllerAbove(RightHandGFXHolder.get());
    if (Lowercase(leftName).find("physical") != std::string::npos) {
        // Physical hands pose their fingers without an animator.
        if (left) left->HandAnimator.reset();
        if (right) right->HandAnimator.reset();
        return;
    }
    // Animators are handed over to both hands or to neither.
    if (!left || !right) return;
    auto firstAnimator = [](const Transform* model) -> engine::Animator* {
        return model ? model->gameObject().GetComponentInChildren<engine::Animator>(true) : nullptr;
    };
    left->HandAnimator = firstAnimator(activeLeft.get());
    right->HandAnimator = firstAnimator(activeRight.get());
}

void HandModelSelector::PlacePointer(const std::string& leftName) {
    UIPointer* p = pointer.get();
    if (!p) return;
    const engine::Quaternion none(1.0f, 0.0f, 0.0f, 0.0f);
    if (StartsWith(leftName, "OculusTouchForQuestAndRift") || StartsWith(leftName, "ControllerReferences"))
        p->transform().SetLocalPositionAndRotation(engine::Vector3(0.0f, 0.0f, 0.0462f), none);
    else if (modelIndex != 0)
        p->transform().SetLocalPositionAndRotation(engine::Vector3(0.0392f, 0.0033f, 0.0988f), none);
}

void HandModelSelector::OnCopied(engine::CopyMap& map) {
    map.Remap(LeftHandGFXHolder);
    map.Remap(RightHandGFXHolder);
    map.Remap(IKBody);
    // The copy must not keep the source's models; its own are collected again in Start.
    pointer.reset();
    leftModels.clear();
    rightModels.clear();
    activeLeft.reset();
    activeRight.reset();
}

}  // namespace Torvik
