#pragma once
#include "app/startup/Singleton.h"
#include <cstdint>
#include <unordered_map>
#include "engine/Math.h"

class GameObject;

// The game's own fades: colours, alphas and two material values of a whole object tree in
// small steps, delayed switches, 0.7 s show/hide fades and particle switches. Every fade is
// a routine on this persistent manager, so it runs across scene changes; a fade whose object
// is gone ends at its next step. A delayed switch gives way to a later switch of the same
// object: a fade-in asked for while a fade-out is still under way wins, and the object stays.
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

    // The delayed switch pending on an object (0: none); a delayed switch applies only while it
    // is still the pending one. Asking again for the same way keeps the earlier moment.
    uint64_t PendingSwitch(const GameObject* obj) const;
    uint64_t NewSwitch(const GameObject* obj, bool activate);
    void EndSwitch(const GameObject* obj, uint64_t serial);

private:
    struct PendingSwitchOf {
        uint64_t serial;
        bool activate;
    };
    std::unordered_map<const GameObject*, PendingSwitchOf> pendingSwitches_;
    uint64_t switchSerial_ = 0;
};
