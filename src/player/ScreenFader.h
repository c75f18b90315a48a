#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/render/Color.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

namespace Torvik {

// Darkens the view with a coloured quad just in front of the main camera. The level is the
// alpha of the quad's canvas group: 0 clear (and the quad switched off), 1 fully covered.
class ScreenFader : public engine::Behaviour {
public:
    bool FadeOnSceneLoaded = true;
    // Colour of the quad; its alpha is also the level shown right after a scene load.
    engine::Color FadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    float FadeInSpeed = 6.0f;   // level per second towards a higher level
    float FadeOutSpeed = 6.0f;  // level per second towards a lower level
    float SceneFadeInDelay = 1.0f;

    virtual void SetFadeLevel(float fadeLevel);
    virtual void UpdateImageAlpha(float alphaValue);
    virtual void DoFadeOut();
    virtual void Initialize();
    virtual void DoFadeIn();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCopied(engine::CopyMap& map) override;

    // The created quad's object and parts (empty until Initialize made them).
    engine::GameObject* fadeObject() const { return fadeObjectRef.get(); }
    engine::CanvasGroup* fadeGroup() const { return fadeGroupRef.get(); }
    engine::Image* fadeImage() const { return fadeImageRef.get(); }

    static constexpr int kSortingOrder = 100;

private:
    void StartFade(float to);
    engine::Routine FadeRoutine(float from, float to);
    engine::Routine FadeOutAfterDelay(float delay);
    void OnSceneLoaded();
    bool HasFaderCanvasInChildren() const;
    void CreateFadeObject();

    engine::Ref<engine::GameObject> fadeObjectRef;
    engine::Ref<engine::RectTransform> fadeRect;
    engine::Ref<engine::Canvas> fadeCanvas;
    engine::Ref<engine::CanvasGroup> fadeGroupRef;
    engine::Ref<engine::Image> fadeImageRef;
    engine::Coroutine fadeRoutine;
    std::string fadeObjectName = "ScreenFader";
    int sceneLoadedToken = 0;
};

}  // namespace Torvik
