#pragma once
#include "app/startup/Singleton.h"
#include "engine/Math.h"

class GameObject;

// The game's own fades: colours, alphas and two material values of a whole object tree in
// small steps, delayed switches, 0.7 s show/hide fades and particle switches. Every fade is
// a routine on this persistent manager, so it runs across scene changes; none can be
// cancelled, and a fade whose object is gone ends at its next step.
class myTween : public Singleton<myTween> {
public:
    static constexpr float kFadeTime = 0.7f;
    static constexpr float kStepTime = 0.033f;

    // Steps of a fade of that length: ceil(time / 0.033), at least 1.
    static int StepCount(float time);

    void SpriteColorFade(GameObject* obj, const Color& color, float time, float delay);
    void SpriteAlphaFade(GameObject* obj, float alpha, float time, float delay);
    void ImageColorFade(GameObject* obj, const Color& color, float time);
    void CanvasGroupAlphaFade(GameObject* obj, float alpha, float time, float delay);
    void FadeSaturation(GameObject* obj, float value, float time, float delay);
    void FadeEmissive(GameObject* obj, float x, float y, float z, float time, float delay);
    void FadeEmissive(GameObject* obj, const Vector3& value, float time, float delay) {
        FadeEmissive(obj, value.x, value.y, value.z, time, delay);
    }
    void Activate(GameObject* obj, bool activate, float delay);
    void ActivateFade(GameObject* obj, bool activate, float delay, bool isAdditive = false);
    void ActivateParticleSystem(GameObject* obj, bool activate, float delay, float duration);
    void ActivateParticleSystemDirect(GameObject* obj, bool activate);
};
