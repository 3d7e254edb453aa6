/*
 * Drives the hand with one endless coroutine, PathLoop, that fades in, walks the path and fades
 * out. Init sizes the path and SetPoint fills it; Restart then runs it from the first point, while
 * Freeze parks the hand at a world position where the same loop only blinks. The freezed flag
 * picks between the two, and whatever starts the loop stops the old one first, so two never move
 * the hand together.
 */
#include "board/tutorial/TutorialPointer.h"
#include <algorithm>
#include <cmath>
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr const char* kLoop = "PathLoop";
}

void TutorialPointer::Start() {
    begun_ = true;
    BeginLoop();
}

void TutorialPointer::BeginLoop() {
    StopAllRoutines();
    gameObject()->SetActive(true);
    currentPoint = 0;
    if (!freezed && !path.empty()) transform()->localPosition = path[0];
    StartRoutine(PathLoop(), kLoop);
    Sparks(true);
}

void TutorialPointer::Init(int count) {
    // A negative count gives an empty path; points not yet set sit at the origin.
    path.assign(static_cast<size_t>(std::max(count, 0)), Vector3(0, 0, 0));
    if (ParticleSystem* ps = sparks.get()) {
        ps->Stop();
        ps->emissionEnabled = false;
    }
}

void TutorialPointer::SetPoint(int index, const Vector3& p) {
    if (index >= 0 && index < static_cast<int>(path.size())) path[static_cast<size_t>(index)] = p;
}

void TutorialPointer::Restart() {
    freezed = false;
    StopAllRoutines();
    gameObject()->SetActive(true);
    currentPoint = 0;
    // With no points the object is left active but no loop runs.
    if (path.empty()) return;
    transform()->localPosition = path[0];
    StartRoutine(PathLoop(), kLoop);
    Sparks(true);
}

void TutorialPointer::Disable() {
    StopAllRoutines();
    gameObject()->SetActive(false);
    if (ParticleSystem* ps = sparks.get()) ps->emissionEnabled = false;
    freezed = false;
}

void TutorialPointer::Freeze(const Vector3& worldPosition) {
    // The old loop goes first: a leg still under way would step the hand off the frozen position.
    StopAllRoutines();
    transform()->SetPosition(worldPosition);
    Sparks(true);
    if (ParticleSystem* ps = sparks.get()) ps->Play();
    freezed = true;
    // A pointer already running starts blinking at once; a new one does on its first frame.
    if (begun_ && gameObject()->activeInHierarchy()) StartRoutine(PathLoop(), kLoop);
}

float TutorialPointer::Alpha() const {
    auto* sr = gameObject()->GetComponent<SpriteRenderer>();
    return sr ? sr->MaterialTint().a : 1;
}

void TutorialPointer::SetAlpha(float a) {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
        if (Material* m = sr->material()) m->SetColor(Color(1, 1, 1, a));
}

void TutorialPointer::Sparks(bool emit) {
    if (ParticleSystem* ps = sparks.get()) ps->emissionEnabled = emit;
}

Routine TutorialPointer::PathLoop() {
    for (;;) {
        bool waited = false;
        currentPoint = 0;
        if (!freezed && !path.empty()) transform()->localPosition = path[0];
        Sparks(true);
        if (ParticleSystem* ps = sparks.get()) ps->Play();

        // At the defaults n is 0.5 / 0.01 = 50 steps, so alpha climbs from 0 by 0.02 up to 0.98;
        // the fade out below starts at the full 1.
        int n = static_cast<int>(fadeTime / kStep);
        for (int i = 0; i < n; ++i) {
            SetAlpha(static_cast<float>(i) / static_cast<float>(n));
            co_await Seconds(kStep);
            waited = true;
        }
        if (!freezed) {
            for (size_t j = 1; j < path.size(); ++j) {
                // Measured from where the hand really is, not from path[j - 1], so a distance the
                // last leg left uncovered is made up here.
                Vector3 dir = path[j] - transform()->localPosition;
                float len = dir.magnitude();
                // The sparks' angle is 0 for a leg going straight up and -90 for one going right.
                if (ParticleSystem* ps = sparks.get())
                    ps->transform()->localEulerAngles = Vector3(0, 0, std::atan2(-dir.x, dir.y) * Mathf::Rad2Deg);
                // Here speed is distance per step, not per second. The count rounds down: a leg of
                // 0.05 at speed 0.02 gets 2 steps and stops about 0.01 short.
                int m = speed > 0 ? std::min(static_cast<int>(len / speed), kMaxStepsPerLeg) : 0;
                Vector3 stepBy = len > 1e-5f ? dir * (speed / len) : Vector3(0, 0, 0);
                for (int k = 0; k < m; ++k) {
                    transform()->localPosition = transform()->localPosition + stepBy;
                    co_await Seconds(kStep);
                    waited = true;
                }
            }
        }
        if (ParticleSystem* ps = sparks.get()) {
            ps->emissionEnabled = false;
            ps->Stop();
        }
        for (int i = 0; i < n; ++i) {
            SetAlpha(static_cast<float>(n - i) / static_cast<float>(n));
            co_await Seconds(kStep);
            waited = true;
        }
        if (!freezed) {
            currentPoint = 0;
            if (!path.empty()) transform()->localPosition = path[0];
        }
        // A loop with nothing to wait on (no fade, no legs) still gives the frame back.
        if (!waited) co_await Seconds(kStep);
    }
}
