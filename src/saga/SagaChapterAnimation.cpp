/*
 * Plays the opening of a chapter as one coroutine on the level list's object. Start attaches or
 * reuses the component and launches the routine, which hides the interface, optionally wipes from
 * the earlier background, pans over the camera nodes while icons fade in, eases the zoom back and
 * finally calls the list's transition callback. Objects can vanish during a wait, so the list is
 * held by handle and the plain pointer l has to be read again, or the handle tested, after
 * waiting.
 */
#include "saga/SagaChapterAnimation.h"
#include <algorithm>
#include <cmath>
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "saga/LevelIcon.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "saga/SagaScreenBase.h"
#include "ui/UIManager.h"

namespace {
// A missing renderer or material is skipped, so callers can pass a picture pointer untested.
void SetChapterFloat(SpriteRenderer* r, const char* name, float v) {
    if (r)
        if (Material* m = r->material()) m->SetFloat(name, v);
}

void TintChapter(GameObject* g, Color c) {
    if (!g) return;
    if (auto* r = g->GetComponent<SpriteRenderer>()) r->color = c;
}

void Burst(LevelList* list, LevelIcon* at) {
    // The earlier particle goes first, even when no new one can be made, so the list holds at most
    // one.
    if (GameObject* old = list->unlockParticle.get()) Destroy(old);
    list->unlockParticle.reset();
    if (!at || list->unlockParticlePrefab.empty() || !Templates::Exists(list->unlockParticlePrefab)) return;
    list->unlockParticle = Instantiate(list->unlockParticlePrefab, at->transform()->position(), Vector3::zero(),
                                       list->transform()->parent());
    list->particleTime = 5;
}
}  // namespace

void SagaChapterAnimation::Start(LevelList* l) {
    if (!l || !l->saga_chapter_animation) return;
    auto* anim = l->GetComponent<SagaChapterAnimation>();
    if (!anim) anim = l->gameObject()->AddComponent<SagaChapterAnimation>();
    anim->list = l;
    // Stopping by name first keeps a second call from running two openings on the same list.
    anim->StopRoutine("StartChapterAnim");
    anim->StartRoutine(anim->StartChapterAnim(), "StartChapterAnim");
}

// Scaled in double and rounded in the default mode: 0.125 becomes 12.5, then 12, and gives 0.12,
// while 0.375 gives 0.38.
float SagaChapterAnimation::Round2(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }

// Keys have to be in rising order of x. Times outside them hold the nearest end value, which also
// settles a single key, so the code below has at least two.
float SagaChapterAnimation::EvaluateCurve(const std::vector<Vector2>& keys, float time) {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    const int n = static_cast<int>(keys.size());
    // An inner key's slope is that of the line between its two neighbours. Keys (0, 0), (2, 10),
    // (4, 20) give the middle one 20 / 4 = 5.
    auto slope = [&](int i) {
        if (i <= 0 || i >= n - 1) return 0.0f;
        float dt = keys[i + 1].x - keys[i - 1].x;
        return dt != 0 ? (keys[i + 1].y - keys[i - 1].y) / dt : 0.0f;
    };
    int i = 0;
    while (i < n - 2 && time > keys[i + 1].x) ++i;
    const Vector2 a = keys[i], b = keys[i + 1];
    const float dt = b.x - a.x;
    if (dt <= 0) return b.y;
    // Cubic Hermite blend, with slopes scaled by dt because s runs from 0 to 1. For those keys,
    // time 1 gives s = 0.5 and 5 - 1.25 = 3.75, below the linear 5 because the start is flat.
    const float s = (time - a.x) / dt, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.y + (s3 - 2 * s2 + s) * dt * slope(i) + (-2 * s3 + 3 * s2) * b.y +
           (s3 - s2) * dt * slope(i + 1);
}

Routine SagaChapterAnimation::StartChapterAnim() {
    LevelList* l = list.get();
    // A list without icons ends here, before anything is hidden and without the transition
    // callback.
    if (!l || l->icons.empty()) co_return;
    // Held by handle: the map, the bar or the chapter may go while the opening waits.
    Ref<SagaMap> map(Engine::FindObjectOfType<SagaMap>());
    Ref<SagaMenu> menu(Engine::FindObjectOfType<SagaMenu>());
    Ref<Levels> levels(Engine::FindObjectOfType<Levels>());
    const int c = levels ? levels->ActiveChapterNo : 0;
    const int f = l->icons[0] ? l->icons[0]->levelNum : 1;
    const bool secondSagaDoor = c == 11;

    // Set up: everything but the map goes out of sight.
    if (!secondSagaDoor) l->HideButtons();
    l->HideMapAvatars();
    if (!secondSagaDoor && menu) menu->HideButtons();
    avatar_scale = {1, 1, 1};
    if (GameObject* avatar = l->progressAvatar.get()) {
        TintChapter(avatar, Color(1, 1, 1, 0));
        // Kept so that the finish can put the avatar back at this size.
        avatar_scale = avatar->transform()->localScale;
        TintChapter(avatar->FindChild("Frame"), Color(1, 1, 1, 0));
    }
    // The wipe needs an earlier chapter to wipe from, so a list starting at level 1 has none, and
    // neither has chapter 11.
    const bool wipe = f > 1 && !secondSagaDoor && map && levels;
    if (wipe) {
        // ChapterBackground holds two pictures per chapter. For c = 3 the indexes are 4 and 5, the
        // pair stored for index 2, one before the active chapter. For c = 0 both are negative and
        // the sprites stay as they are.
        const int top = 2 * c - 2, bottom = 2 * c - 1;
        if (SpriteRenderer* r = map->transitionTopImage.get(); r && top >= 0 && top < static_cast<int>(levels->ChapterBackground.size()))
            r->sprite = levels->ChapterBackground[top];
        if (SpriteRenderer* r = map->transitionBottomImage.get(); r && bottom >= 0 && bottom < static_cast<int>(levels->ChapterBackground.size()))
            r->sprite = levels->ChapterBackground[bottom];
        for (SpriteRenderer* r : {map->transitionTopImage.get(), map->transitionBottomImage.get()}) {
            SetChapterFloat(r, "_EffectAmount", 0);
            SetChapterFloat(r, "_a_factor", 1);
            SetChapterFloat(r, "_aa_factor", 0);
            SetChapterFloat(r, "_dx", 0);
        }
        SetChapterFloat(map->transitionTopImage.get(), "_dy", 1);
        SetChapterFloat(map->transitionBottomImage.get(), "_dy", 0);
        SetChapterFloat(map->topImage.get(), "_EffectAmount", 1);
        SetChapterFloat(map->bottomImage.get(), "_EffectAmount", 1);
    }
    camera_nodes.clear();
    std::vector<Ref<Transform>> nodes;
    if (Transform* chapter = l->transform()->parent())
        if (Transform* path = chapter->Find("CameraPath"))
            for (int i = 0; i < path->childCount(); ++i) nodes.emplace_back(path->GetChild(i));
    // Names are compared as text, so "10" sorts before "2"; numbered nodes need equal digit
    // counts. Equal names keep their child order. Without a "CameraPath" the list stays empty and
    // the pan is skipped.
    std::stable_sort(nodes.begin(), nodes.end(), [](const Ref<Transform>& a, const Ref<Transform>& b) {
        return a->gameObject()->name < b->gameObject()->name;
    });
    camera_nodes = nodes;
    float time = 0;
    // Height over width, but at least 1: a 1080 by 1920 screen gives about 1.78 and a wide one
    // gives 1. It is worked out once, so a rotation during the opening would make it stale.
    max_zoom = std::max(1.0f, static_cast<float>(Screen::height()) / std::max(1, Screen::width()));
    UIInputManager::DisableScreenRotation(true);

    if (!wipe) {
        if (map) {
            map->Zoom(max_zoom);
            // The last node is where the pan begins; chapter 11 has no pan and goes straight to
            // the first.
            if (!nodes.empty()) map->CenterOnPoint((secondSagaDoor ? nodes.front() : nodes.back())->position());
        }
        co_await Seconds(0.6);
    } else {
        GameObject* extra = GameObject::Find("ExtraStuff");
        if (extra) extra->SetActive(false);
        map->Zoom(1);
        if (!nodes.empty()) map->CenterOnPoint(nodes.back()->position());
        SpriteRenderer* tt = map->transitionTopImage.get();
        SpriteRenderer* tb = map->transitionBottomImage.get();
        if (tt)
            if (Transform* common = tt->transform()->parent()) {
                // The wipe pictures take the map's placing as it stands after Zoom(1) and the
                // centring, so this has to come before the zoom to max_zoom.
                common->SetPosition(map->transform()->position());
                common->localScale = map->transform()->localScale;
            }
        if (tt) tt->SetEnabled(true);
        if (tb) tb->SetEnabled(true);
        map->Zoom(max_zoom);
        if (!nodes.empty()) map->CenterOnPoint(nodes.back()->position());
        SetChapterFloat(tt, "_time", 0);
        SetChapterFloat(tb, "_time", 0);
        co_await Seconds(0.3);
        while (time < 1) {
            time += kTimestep;
            if (!list) co_return;
            SetChapterFloat(map->transitionTopImage.get(), "_time", 2 * time);
            SetChapterFloat(map->transitionBottomImage.get(), "_time", 2 * time);
            co_await Seconds(kTimestep);
        }
        if (!list) co_return;
        if (SpriteRenderer* r = map->transitionTopImage.get()) r->SetEnabled(false);
        if (SpriteRenderer* r = map->transitionBottomImage.get()) r->SetEnabled(false);
        time = 0;
        SetChapterFloat(map->topImage.get(), "_EffectAmount", 1);
        SetChapterFloat(map->bottomImage.get(), "_EffectAmount", 1);
        while (time < 1) {
            // Capped at 1 so that the effect amount ends at exactly 0.
            time = std::min(1.0f, time + kTimestep);
            SetChapterFloat(map->topImage.get(), "_EffectAmount", 1 - time);
            SetChapterFloat(map->bottomImage.get(), "_EffectAmount", 1 - time);
            co_await Seconds(kTimestep);
            if (!list) co_return;
        }
        if (extra) extra->SetActive(true);
    }

    l = list.get();
    if (!l) co_return;
    if (!secondSagaDoor && map && !nodes.empty()) {
        // The pan runs from the last node to the first in 4 s, keyed by distance travelled.
        const int n = static_cast<int>(nodes.size());
        float S = 0;
        for (int k = n - 1; k > 0; --k) S += Vector3::Distance(nodes[k]->position(), nodes[k - 1]->position());
        std::vector<Vector2> xs, ys;
        float travelled = 0;
        for (int k = n - 1; k >= 1; --k) {
            // Time is shared out by distance, which keeps the pace even between near and far
            // nodes. Gaps of 3 and 1 give the keys 0, 3 and 4 seconds. If all nodes coincide, S is
            // 0 and the division is avoided.
            const float key = S > 0 ? kPanTime * travelled / S : 0;
            xs.push_back({key, nodes[k]->position().x});
            ys.push_back({key, nodes[k]->position().y});
            travelled += Vector3::Distance(nodes[k]->position(), nodes[k - 1]->position());
        }
        xs.push_back({kPanTime, nodes[0]->position().x});
        ys.push_back({kPanTime, nodes[0]->position().y});
        const Vector3 start_position = map->transform()->position();
        const float iconZ = l->icons[0] ? l->icons[0]->transform()->position().z : 0;
        float pan_time = 0;
        time = 0;
        int icon_index = l->IconCount() - 1;
        // Spreads the fades over the whole pan: 20 icons start 0.2 s apart, and each takes 0.2 s.
        const float icon_time = kPanTime / std::max(1, l->IconCount());
        while (kPanTime > pan_time) {
            // A step waits at least one frame: the pan follows the frame time so that it
            // lasts its 4 s at 30 frames a second too.
            const float step = std::max(kPanStep, static_cast<float>(Time::deltaTime));
            pan_time += step;
            const float x = Round2(EvaluateCurve(xs, pan_time)), y = Round2(EvaluateCurve(ys, pan_time));
            // The keys are world positions read while the map stood here, so each step starts from
            // this place again and doesn't build on the previous step's move.
            map->transform()->SetPosition(start_position);
            map->Zoom(max_zoom + 0.5f * Mathf::Clamp01(pan_time / kPanTime));
            map->CenterOnPoint({x, y, iconZ});
            if (time <= 0 && icon_index >= 0) {
                if (LevelIcon* icon = l->IconAt(icon_index)) {
                    // The tween may outlive the icon, so it holds a handle and tests it on each
                    // call.
                    Ref<LevelIcon> ref(icon);
                    TweenService::Value(icon->gameObject(), 0, 1, icon_time, [ref](float a) {
                        LevelIcon* i = ref.get();
                        if (!i) return;
                        if (SpriteRenderer* face = i->Face())
                            if (Material* m = face->material()) m->SetColor(Color(1, 1, 1, a));
                        if (TextMesh* caption = i->levelText.get()) caption->color.a = a;
                    });
                }
                --icon_index;
                // Added to what is left and not set afresh, so a late frame doesn't delay the
                // icons after it.
                time += icon_time;
            }
            time -= step;
            co_await Seconds(kPanStep);
            l = list.get();
            if (!l || !map) co_return;
        }
    }

    // The opening leaves the map zoomed in past the pinch range, where a settled view cuts level
    // nodes at the window's edges and puts some under the bar; it eases back to the smallest
    // zoom about the point it came to, as the map opens on any later visit.
    if (map && map->zoomLevel != map->zoomMin) {
        const float from = map->zoomLevel, to = map->zoomMin;
        // Kept in the map's own space, because zooming moves world positions; each step turns it
        // back into a world point to centre on.
        const Vector3 focus =
            map->transform()->InverseTransformPoint({map->screenCenter.x, map->screenCenter.y, map->transform()->position().z});
        constexpr float kEaseBack = 0.5f;
        for (float t = 0; t < kEaseBack;) {
            // The cap makes the last pass run with k = 1, and no wait follows it.
            t = std::min(kEaseBack, t + std::max(kPanStep, static_cast<float>(Time::deltaTime)));
            const float k = t / kEaseBack;
            // Smoothstep, slow at both ends: going from 2.25 to 1, a k of 0.25 covers about 16
            // percent of the way and 0.5 gives 1.625.
            map->Zoom(from + (to - from) * k * k * (3 - 2 * k));
            map->CenterOnPoint(map->transform()->TransformPoint(focus));
            if (t < kEaseBack) co_await Seconds(kPanStep);
            if (!list || !map) co_return;
        }
        // Settled as an opening view is: no node under the bar's rows or cut by the window.
        for (SagaScreenBase* screen : Engine::FindObjectsOfType<SagaScreenBase>())
            if (screen->sagaMap.get() == map.get()) screen->KeepNodesClearOfTopRow();
    }

    // Finish.
    if (menu) {
        menu->ShowButtons(false, false);
        menu->UpdateChaptersVis();
    }
    UIInputManager::EnableScreenRotation(true);
    // l is still good here, since each wait after its last reading is followed by a test of the
    // list.
    if (GameObject* avatar = l->progressAvatar.get()) {
        TintChapter(avatar, Color(1, 1, 1, 1));
        avatar->transform()->localScale = avatar_scale;
        TintChapter(avatar->FindChild("Frame"), Color(1, 1, 1, 1));
        if (GameObject* bird = avatar->FindChild("Bird3d")) bird->transform()->localScale = {1, 1, 1};
    }
    Burst(l, l->IconAt(0));
    co_await Seconds(1.6666666);
    l = list.get();
    if (!l) co_return;
    // The pending unlock and both flags are cleared before the callback, so it already finds them
    // reset.
    l->iconToUnlock.reset();
    GlobalVars::unlockNextLevelAnim = false;
    GlobalVars::finishedLevel = false;
    UIManager* ui = UIManager::Instance();
    // Computed once, so the flag raised before the callback is lowered after it even if the
    // callback changes ballWasUnlocked.
    const bool hold = secondSagaDoor && !UserData::Instance()->ballWasUnlocked;
    if (hold && ui) ui->teaiInchisDinIcs = true;
    if (l->OnNextLevelTransition) l->OnNextLevelTransition();
    if (hold && ui) ui->teaiInchisDinIcs = false;
}
