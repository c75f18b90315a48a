/*
 * Creates a quad in front of the main camera and fades it by changing the alpha of its canvas
 * group. Fade requests go through StartFade, which replaces the running fade with one that starts
 * at the present alpha. UpdateImageAlpha does the writing and also switches the quad on or off. A
 * scene load covers the view at once and clears it after a delay. Until Initialize has made the
 * quad, requests do nothing.
 */
#include "player/ScreenFader.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Torvik {

namespace {
const engine::Vector3 kQuadOffset{0.0f, 0.0f, 0.03f};
// Size times scale gives 0.2 * 2 = 0.4 units across. At 0.03 units from an unscaled camera that
// reaches about 81 degrees to each side.
const engine::Vector2 kQuadSize{0.2f, 0.2f};
const engine::Vector3 kQuadScale{2.0f, 2.0f, 0.0f};
}  // namespace

void ScreenFader::Awake() {
    Initialize();
}

void ScreenFader::Initialize() {
    // Makes repeated calls harmless: the first quad is kept.
    if (fadeObjectRef) return;
    // Another fader already made the quad: this component goes, never the object it sits on
    // (the head camera).
    if (HasFaderCanvasInChildren()) {
        engine::Destroy(this);
        return;
    }
    CreateFadeObject();
}

bool ScreenFader::HasFaderCanvasInChildren() const {
    // Passing true includes inactive objects. This matters because the quad is switched off at
    // level 0 and would otherwise be missed.
    for (const engine::Canvas* canvas : GetComponentsInChildren<engine::Canvas>(true))
        if (canvas->gameObject().name() == fadeObjectName) return true;
    return false;
}

void ScreenFader::CreateFadeObject() {
    engine::GameObject& quad = gameObject().world().CreateGameObject(fadeObjectName);
    // Without a main camera the quad stays where it was made rather than being parented.
    if (engine::Camera* camera = engine::Camera::main())
        quad.transform().SetParent(&camera->transform(), false);
    // Set after parenting, so the offset is measured from the camera.
    quad.transform().SetLocalPosition(kQuadOffset);
    quad.transform().SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    fadeObjectRef = &quad;

    auto& canvas = quad.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::WorldSpace;
    canvas.sortingOrder = kSortingOrder;
    fadeCanvas = &canvas;

    auto& group = quad.AddComponent<engine::CanvasGroup>();
    // The quad sits before the player's eyes, so neither the group nor the image may take input
    // meant for the UI behind it.
    group.interactable = false;
    fadeGroupRef = &group;

    auto& image = quad.AddComponent<engine::Image>();
    image.color = FadeColor;
    image.raycastTarget = false;
    fadeImageRef = &image;

    engine::RectTransform& rect = engine::RectTransform::Ensure(quad);
    rect.anchorMin = engine::Vector2(1.0f, 0.0f);
    rect.anchorMax = engine::Vector2(0.0f, 1.0f);
    rect.pivot = engine::Vector2(0.5f, 0.5f);
    rect.sizeDelta = kQuadSize;
    quad.transform().SetLocalScale(kQuadScale);
    fadeRect = &rect;
}

void ScreenFader::OnEnable() {
    // The token is kept so that OnDisable can remove exactly this listener.
    sceneLoadedToken = engine::SceneManager::sceneLoaded().AddListener(
        *this, [this](const engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); });
}

void ScreenFader::OnDisable() {
    engine::SceneManager::sceneLoaded().RemoveListener(sceneLoadedToken);
    sceneLoadedToken = 0;
}

void ScreenFader::OnSceneLoaded() {
    if (!FadeOnSceneLoaded || !fadeObjectRef) return;
    UpdateImageAlpha(FadeColor.a);
    StartCoroutine(FadeOutAfterDelay(SceneFadeInDelay));
}

engine::Routine ScreenFader::FadeOutAfterDelay(float delay) {
    co_await engine::WaitForSeconds(delay);
    DoFadeOut();
}

void ScreenFader::DoFadeIn() {
    StartFade(1.0f);
}

void ScreenFader::DoFadeOut() {
    StartFade(0.0f);
}

void ScreenFader::SetFadeLevel(float fadeLevel) {
    StartFade(fadeLevel);
}

void ScreenFader::StartFade(float to) {
    // Starting from the group's current alpha lets a new request take over halfway without a jump
    // in brightness.
    const engine::CanvasGroup* group = fadeGroupRef.get();
    if (!group) return;
    // Two fades running together would overwrite each other's alpha every frame.
    StopCoroutine(fadeRoutine);
    fadeRoutine = StartCoroutine(FadeRoutine(group->alpha, to));
}

engine::Routine ScreenFader::FadeRoutine(float from, float to) {
    float level = from;
    UpdateImageAlpha(level);
    // The exact float comparison ends because min and max land on the target itself. From 0 to 1
    // at speed 6 with 0.02 s frames, each step adds 0.12: about 0.96 after eight frames, then 1. A
    // speed of 0 would never get there.
    while (level != to) {
        co_await engine::WaitForEndOfFrame();
        const float deltaTime = engine::Time::deltaTime();
        if (to > from)
            level = std::min(level + deltaTime * FadeInSpeed, to);
        else
            level = std::max(level - deltaTime * FadeOutSpeed, to);
        UpdateImageAlpha(level);
    }
    co_await engine::WaitForEndOfFrame();
    UpdateImageAlpha(to);
}

void ScreenFader::UpdateImageAlpha(float alphaValue) {
    engine::CanvasGroup* group = fadeGroupRef.get();
    if (!group) return;
    engine::GameObject& quad = group->gameObject();
    if (!quad.activeSelf()) quad.SetActive(true);
    group->alpha = alphaValue;
    // Relies on fades ending at exactly 0. The fade coroutine belongs to this component, not to
    // the quad, so switching the quad off does not stop it.
    if (alphaValue == 0.0f) quad.SetActive(false);
}

void ScreenFader::OnCopied(engine::CopyMap& map) {
    map.Remap(fadeObjectRef);
    map.Remap(fadeRect);
    map.Remap(fadeCanvas);
    map.Remap(fadeGroupRef);
    map.Remap(fadeImageRef);
    // The running fade and the listener belong to the original; with fresh values the copy can
    // neither stop that fade nor remove that listener.
    fadeRoutine = engine::Coroutine();
    sceneLoadedToken = 0;
}

}  // namespace Torvik
