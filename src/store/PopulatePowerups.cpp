/*
 * Turns a stage's configured slice data into what the wheel shows: caption, weight, prize kind and
 * pictures. Both fills walk the disc's children, ask WheelStages for the values of slice k, and
 * end in SetImages, which copies sprites from the container entry named by getIconName. FillItems
 * does this at once, while FillItemsAsync runs a routine that changes one slice after another
 * behind a shrink, a flash and a sound. The prize kind has to be set before SetImages, because the
 * icon name comes from it.
 */
#include "store/PopulatePowerups.h"
#include <charconv>
#include <cstdlib>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "store/FillPie.h"
#include "store/WheelStages.h"

namespace {
std::string First(const std::optional<std::vector<std::string>>& v) { return v && !v->empty() ? v->front() : std::string(); }

// Reads a leading number and ignores what follows it, so "12x" gives 12; text with no number at
// its start gives 0.
float Number(const std::string& s) {
    char* end = nullptr;
    const float f = std::strtof(s.c_str(), &end);
    return end && end != s.c_str() ? f : 0.0f;
}
}  // namespace

std::optional<std::vector<std::string>> PopulatePowerups::getPowerupsForWheel(int stage, int sliceNo,
                                                                            const std::string& valuesToGet) {
    return WheelStages::Current().Get(stage, sliceNo, valuesToGet);
}

// The result has one entry per name in the same order, so callers can pair the two lists by index;
// several names may share a type, as "mice" and "mibbet" do.
std::vector<int> PopulatePowerups::convertPowerupsNames(const std::vector<std::string>& names) {
    std::vector<int> out;
    for (const std::string& n : names) {
        int v = -1;
        if (n == "mibbet" || n == "mice") v = 2;
        else if (n == "wrenlowe") v = 3;
        else if (n == "pimsy") v = 4;
        else if (n == "moves" || n == "move") v = 0;
        else if (n == "time") v = 1;
        else if (n == "teddy") v = 5;
        else if (n == "wand") v = 6;
        else if (n == "butterfly") v = 7;
        else if (n == "sword") v = 8;
        else if (n == "coat") v = 9;
        else if (n == "arrws") v = 10;
        else if (n == "pumpkin") v = 11;
        else if (n == "heart") v = kLives;
        out.push_back(v);
    }
    return out;
}

std::string PopulatePowerups::getIconName(const FillPie* slice) {
    if (!slice) return std::string();
    if (slice->powerupName != "magic") return slice->powerupName;
    const int n = slice->Count();
    // Bigger amounts of magic get another picture: up to 19 "magic", 20 to 29 "magic2", from 30
    // "magic3".
    return n > 29 ? "magic3" : n < 20 ? "magic" : "magic2";
}

void PopulatePowerups::FillPrizeImages(FillPie* slice, GameObject* content) {
    if (!slice || !content) return;
    std::vector<SpriteRenderer*> srs = content->GetComponentsInChildren<SpriteRenderer>(true);
    SpriteRenderer* icon = slice->icon ? slice->icon->GetComponent<SpriteRenderer>() : nullptr;
    GameObject* icon2 = slice->icon2.get();
    // Entries with one or two sprites are the ones handled; with none, or three and more, the
    // slice keeps its present pictures.
    if (srs.empty() || srs.size() >= 3) return;
    if (icon) icon->sprite = srs[0]->sprite;
    // Hidden first, so a slice that showed two pictures before does not keep the old second one
    // when the new prize has a single sprite.
    if (icon2) icon2->SetActive(false);
    if (srs.size() == 2 && icon2) {
        icon2->SetActive(true);
        if (auto* r2 = icon2->GetComponent<SpriteRenderer>()) r2->sprite = srs[1]->sprite;
        // The second picture's size is the first icon's scale times the template sprite's own: 0.5
        // and 0.8 give 0.4. Its own factor is also kept in icon2Scaling.
        const Vector3 a = slice->icon ? slice->icon->transform()->localScale : Vector3::one();
        const Vector3 b = srs[1]->transform()->localScale;
        icon2->transform()->localScale = {a.x * b.x, a.y * b.y, a.z * b.z};
        slice->icon2Scaling = b;
    }
}

void PopulatePowerups::SetImages(FillPie* pie) {
    GameObject* box = spritesContainer.get();
    if (!box) return;
    // A prize without an entry in the container leaves the slice's pictures as they were.
    if (GameObject* entry = box->FindChild(getIconName(pie))) FillPrizeImages(pie, entry);
}

// The result is true in every case, also for a null disc, so it does not tell whether anything was
// filled.
bool PopulatePowerups::FillItems(GameObject* disc, int stage) {
    if (!disc) return true;
    Transform* t = disc->transform();
    // Configuration counts slices from 1 and children count from 0, so child 0 takes the values of
    // slice 1. Children without a FillPie still use up a number.
    for (int k = 1; k <= t->childCount(); ++k) {
        FillPie* pie = t->GetChild(k - 1)->gameObject()->GetComponent<FillPie>();
        if (!pie) continue;
        auto v = getPowerupsForWheel(stage, k, "value");
        if (!v) continue;
        if (pie->caption) pie->caption->text = First(v);
        auto c = getPowerupsForWheel(stage, k, "chance");
        // Without a "chance" entry the slice has its new caption but keeps its previous weight,
        // kind and pictures.
        if (!c) continue;
        pie->chance = Number(First(c));
        auto icon = getPowerupsForWheel(stage, k, "icon");
        pie->powerupName = icon && !icon->empty() ? icon->front() : std::string("magic");
        SetImages(pie);
    }
    return true;
}

void PopulatePowerups::FillItemsAsync(GameObject* disc, int stage) {
    StartRoutine(_FillItemsAsync(Ref<GameObject>(disc), stage), "_FillItemsAsync");
}

// A filled slice takes two waits of an eighth of a second, so eight slices need about two seconds.
// The disc and the slice are held as Ref and tested again after each wait, since either may be
// destroyed while the routine is suspended.
Routine PopulatePowerups::_FillItemsAsync(Ref<GameObject> disc, int stage) {
    constexpr float half = 0.125f;
    const int n = disc ? disc->transform()->childCount() : 0;
    for (int k = 1; k <= n && disc; ++k) {
        FillPie* pie = disc->transform()->GetChild(k - 1)->gameObject()->GetComponent<FillPie>();
        auto v = getPowerupsForWheel(stage, k, "value");
        if (!pie || !v) continue;
        Ref<FillPie> slice(pie);
        if (GameObject* w = pie->wholeIcon.get())
            TweenService::Scale(w, Vector3::one() * 0.05f, half).SetEase(Ease::InOutQuad);
        // Waits until the icon has shrunk to a twentieth of its size; the later wait leaves time
        // for the flash, and the contents are swapped as the icon starts to grow back.
        co_await Seconds(half);
        if (!slice) continue;
        if (GameObject* fx = changeEffect.get(); fx && slice->icon) {
            Vector3 p = slice->icon->transform()->position();
            GameObject* flash = Instantiate(fx, {p.x, p.y, p.z - 50}, Vector3::zero());
            flash->SetActive(true);
            if (myTween* tw = myTween::Instance()) tw->ActivateParticleSystemDirect(flash, true);
            Destroy(flash, 2);
        }
        if (AudioManager* a = AudioManager::Instance(); a && !AudioManager::SoundList->tile_fall_sfx.empty())
            a->PlaySfx(AudioManager::SoundList->tile_fall_sfx.front(), false, 1);
        co_await Seconds(half);
        if (!slice) continue;
        if (GameObject* w = slice->wholeIcon.get()) TweenService::Scale(w, Vector3::one(), half).SetEase(Ease::InOutQuad);
        const std::string value = First(v);
        // The prize count serves as the weight until a configured "chance" replaces it, so here,
        // unlike in FillItems, a slice without one still gets its kind and pictures.
        slice->chance = Number(value);
        if (slice->caption) slice->caption->text = value;
        if (auto c = getPowerupsForWheel(stage, k, "chance")) slice->chance = Number(First(c));
        auto icon = getPowerupsForWheel(stage, k, "icon");
        slice->powerupName = icon && !icon->empty() ? icon->front() : std::string("magic");
        SetImages(slice.get());
    }
    co_await NextFrame();
}
