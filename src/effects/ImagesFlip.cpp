/*
 * Runs a repeating two-way alpha fade between two objects, with Update as the clock and a routine
 * for the two halves.
 */
#include "effects/ImagesFlip.h"
#include "app/fx/myTween.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void ImagesFlip::Start() {
    if (otherImage)
        if (myTween* tw = myTween::Instance()) tw->SpriteAlphaFade(otherImage.get(), 0, 0, 0);
}

void ImagesFlip::Update() {
    timer += Time::deltaTime;
    // One cycle is a fade over and a fade back, 1.4 s by default.
    if (timer >= 2 * duration) {
        StartRoutine(_FlipImages(), "_FlipImages");
        timer = 0;
    }
}

Routine ImagesFlip::_FlipImages() {
    myTween* tw = myTween::Instance();
    if (!otherImage || !tw) co_return;
    tw->SpriteAlphaFade(gameObject(), 0, duration, 0);
    tw->SpriteAlphaFade(otherImage.get(), 1, duration, 0);
    co_await Seconds(duration);
    // The other object may have gone during the wait.
    if (!otherImage) co_return;
    tw->SpriteAlphaFade(gameObject(), 1, duration, 0);
    tw->SpriteAlphaFade(otherImage.get(), 0, duration, 0);
}
