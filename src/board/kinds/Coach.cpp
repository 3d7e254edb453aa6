/*
 * Counts a coach tile down by connections and, at zero, reveals the slipper inside it. The real
 * count is connection_numbers; the Temp methods change only the previewed number, and the End
 * methods take that back. SubstractConnections starts Reveal once, which locks the board, waits
 * for its turn through the board's coach_destroing flag, has Jump bring the slipper to the board
 * centre, flies it to its final position and then destroys the coach. Both routines hold Refs and
 * fetch the coach again after each wait, since it may be gone by then.
 */
#include "board/kinds/Coach.h"
#include <algorithm>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/ObjectPoolManager.h"
#include "app/fx/myTween.h"
#include "board/controller/BaseBoard.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/look/TileBreakColors.h"
#include "effects/RotateMe.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"

namespace {

void PlayCoachSfx(const AudioClipPtr& clip) {
    if (clip && AudioManager::HasInstance())
        if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(clip, false, 1);
}

GameObject* ChildObject(Transform* t, const char* path) {
    Transform* c = t ? t->Find(path) : nullptr;
    return c ? c->gameObject() : nullptr;
}

void EnableRotation(GameObject* go) {
    if (!go) return;
    if (auto* r = go->GetComponent<RotateMe>()) r->SetEnabled(true);
}

}  // namespace

// Looks up the optional child objects by path. A missing child leaves its Ref empty, and the code
// that uses it tests for that.
void Coach::Awake() {
    NormalTile::Awake();
    Transform* t = transform();
    GameObject* g = ChildObject(t, "colorGlow");
    glow = Ref<GameObject>(g);
    glowColor = Ref<SpriteRenderer>(g ? g->GetComponent<SpriteRenderer>() : nullptr);
    slipper = Ref<GameObject>(ChildObject(t, "slipper"));
    slipper_mask = Ref<GameObject>(ChildObject(t, "slipper/slipperMask"));
    slipper_model = Ref<GameObject>(ChildObject(t, "slipper/slipperModel"));
    GameObject* shine = ChildObject(t, "slipper/shine");
    shine1 = Ref<ParticleSystem>(shine ? shine->GetComponent<ParticleSystem>() : nullptr);
    GameObject* n = ChildObject(t, "number");
    number = Ref<TextMesh>(n ? n->GetComponent<TextMesh>() : nullptr);
    GameObject* plate = ChildObject(t, "numberPlate");
    number_support = Ref<SpriteRenderer>(plate ? plate->GetComponent<SpriteRenderer>() : nullptr);
}

void Coach::Start() {
    EnableRotation(slipper_model.get());
    // The shine object is made active but its particles are stopped, so that Jump can start them
    // with Play alone.
    if (ParticleSystem* ps = shine1.get()) {
        ps->gameObject()->SetActive(true);
        EnableRotation(ps->gameObject());
        ps->Stop();
    }
}

// Accepts 0 up to Total - 1; anything else is logged and becomes None, which shows the neutral
// glow.
void Coach::SetColor(int colorValue) {
    bool valid = colorValue >= 0 && colorValue < static_cast<int>(TileColors::Total);
    if (!valid) Debug::LogWarning("Coach: colour value " + std::to_string(colorValue) + " is none of the colours; no colour");
    SetTileColor(valid ? static_cast<TileColors>(colorValue) : TileColors::None);
    UpdateSprite();
}

// Colour 1 maps to sprites[0] and colour 5 to sprites[4]. None, a higher colour or a list that is
// too short falls back to neutralSprite.
const std::string& Coach::GlowSpriteFor(TileColors c) const {
    int i = static_cast<int>(c) - 1;
    if (c != TileColors::None && i >= 0 && i < 5 && i < static_cast<int>(sprites.size())) return sprites[static_cast<size_t>(i)];
    return neutralSprite;
}

void Coach::UpdateSprite() {
    NormalTile::UpdateSprite();
    if (!gameObject() || gameObject()->IsDestroyPending()) return;
    if (SpriteRenderer* g = glowColor.get()) {
        const std::string& s = GlowSpriteFor(TileColor());
        // With no sprite name to show, the glow keeps the one it has.
        if (!s.empty()) g->sprite = s;
    }
    // The number and its plate are shown only while connections remain, so both disappear at 0.
    bool counting = connection_numbers > 0;
    if (TextMesh* n = number.get()) {
        n->gameObject()->SetActive(counting);
        if (counting) n->text = std::to_string(connection_numbers);
    }
    if (SpriteRenderer* plate = number_support.get()) plate->gameObject()->SetActive(counting);
}

// Changes the text only, not the counters or visibility. Previews may run below zero, and they are
// cut to 0 here.
void Coach::ShowNumber(int value) {
    if (TextMesh* n = number.get()) n->text = std::to_string(std::max(value, 0));
}

// Tints the glow to fadeColor over 0.25 s; UnFade brings it back to white in the same time. Both
// do nothing while canBeDestroyed is false.
void Coach::Fade() {
    if (!canBeDestroyed || !gameObject()) return;
    shineEnabled = false;
    if (GameObject* g = glow.get())
        if (myTween* tw = myTween::Instance()) tw->SpriteColorFade(g, fadeColor, 0.25f, 0);
}

void Coach::UnFade() {
    if (!canBeDestroyed || !gameObject()) return;
    shineEnabled = true;
    if (GameObject* g = glow.get())
        if (myTween* tw = myTween::Instance()) tw->SpriteColorFade(g, Color::white(), 0.25f, 0);
}

// ---- the countdown and its previews ----

void Coach::SubstractConnections(int connections) {
    // Taking 5 from 3 leaves 0, not -2. The preview count is then set to the real one, so earlier
    // previews are not subtracted again.
    connection_numbers = std::max(connection_numbers - connections, 0);
    temp_connection_numbers = connection_numbers;
    UpdateSprite();
    // isBeingDestroyed lets the reveal start only once, even if more connections arrive while it
    // runs.
    if (connection_numbers != 0 || isBeingDestroyed) return;
    isBeingDestroyed = true;
    BaseBoard* bb = baseBoard.get();
    // The reveal runs on the board so that its hold is let go even if the coach goes first.
    if (bb) bb->StartRoutine(Reveal(Ref<Coach>(this), Ref<BaseBoard>(bb)));
    else StartRoutine(Reveal(Ref<Coach>(this), Ref<BaseBoard>()));
}

void Coach::TempSubstractConnections(int connections) {
    // Successive calls add up: from 10, calls with 3 and 2 leave 5, and a bonus of 2 makes the
    // shown number 3.
    temp_connection_numbers -= connections;
    ShowNumber(temp_connection_numbers - temp_lde_bonus);
}

void Coach::EndTempSubstractConnections() {
    // Drops both previews; UpdateSprite then writes the real count back.
    temp_connection_numbers = connection_numbers;
    temp_lde_bonus = 0;
    UpdateSprite();
}

void Coach::TempLDEBonus(int connections) {
    // Replaces the earlier bonus instead of adding to it, and leaves temp_connection_numbers
    // alone, so EndTempLDEBonus can remove the bonus without losing the connection preview.
    temp_lde_bonus = connections;
    ShowNumber(temp_connection_numbers - connections);
}

void Coach::EndTempLDEBonus() {
    temp_lde_bonus = 0;
    ShowNumber(temp_connection_numbers);
}

// ---- the reveal ----

Routine Coach::Reveal(Ref<Coach> self, Ref<BaseBoard> bb) {
    // Locked before queueing, so the board stays held while this reveal waits for another. The
    // Unlock at the end pairs with it.
    if (BaseBoard* host = bb.get()) host->Lock();
    // One reveal at a time; a reveal that never lets go is waited for only so long.
    float waited = 0;
    // Checks every 0.03 s, and also stops if the board or this coach goes away.
    while (bb && bb->coach_destroing && self) {
        if (waited >= kRevealQueueTimeout) {
            Debug::LogWarning("Coach: an earlier reveal still runs after " + std::to_string(static_cast<int>(kRevealQueueTimeout)) +
                              " s; this one goes on");
            break;
        }
        co_await Seconds(0.03);
        waited += 0.03f;
    }

    Vector3 modelScale(1, 1, 1), maskScale(1, 1, 1);
    // True only for a reveal that set coach_destroing itself. One whose coach vanished in the
    // queue must not clear the flag another reveal still relies on.
    bool holding = false;
    if (Coach* c = self.get()) {
        if (OrinthavelCharacter* heroine = bb ? bb->orinthavelCharacter.get() : nullptr) heroine->PlayAnim("twirl");
        else if (auto* found = Engine::FindObjectOfType<OrinthavelCharacter>()) found->PlayAnim("twirl");
        PlayCoachSfx(AudioManager::SoundList->slipper_pop);
        Vector3 p = c->transform()->position();
        ObjectPoolManager* pools = ObjectPoolManager::Instance();
        if (pools && pools->GetPool(PoolId::NormalTileExplosion)) {
            GameObject* fx = pools->Spawn(PoolId::NormalTileExplosion, Vector3(p.x, p.y, -2), Vector3(0, 0, 0), true);
            if (auto* colors = fx ? fx->GetComponent<TileBreakColors>() : nullptr) colors->StartEffect(c->TileColor());
        }
        if (BaseBoard* host = bb.get()) {
            // No wait lies between the end of the queue loop and this line, so a second waiting
            // reveal finds the flag set.
            host->coach_destroing = true;
            holding = true;
        }

        Transform* t = c->transform();
        t->SetParent(nullptr, true);
        // Copies x to y and z, so the parts below it are scaled evenly.
        t->localScale = Vector3(t->localScale.x, t->localScale.x, t->localScale.x);
        // Sizes are noted before Jump enlarges the parts fourfold. The later flight shrinks to a
        // tenth of these: a scale of 1 goes to 4, then to 0.1.
        if (GameObject* m = c->slipper_model.get()) modelScale = m->transform()->localScale;
        if (GameObject* m = c->slipper_mask.get()) maskScale = m->transform()->localScale;
        if (GameObject* g = c->glow.get()) TweenService::Alpha(g, 0, 0.1f);
    }
    // Matches the glow's 0.1 s fade, so the glow is switched off only once it is invisible.
    co_await Seconds(0.1);
    if (Coach* c = self.get()) {
        if (GameObject* g = c->glow.get()) g->SetActive(false);
        if (GameObject* m = c->slipper_mask.get()) m->SetActive(true);
        if (GameObject* s = c->slipper.get()) s->SetActive(true);
    }

    // Returns at once when there is no board centre; the reveal then goes straight on to the
    // flight.
    co_await Jump(self, bb);

    Transform* icon = nullptr;
    if (self && bb)
        if (BoardVisuals* v = bb->boardVisuals.get()) icon = v->GetCoachFinalPosition(self.get());
    // Without a final position the flight and its wait are skipped, and the slipper is hidden
    // where it is.
    if (Coach* c = self.get(); c && icon) {
        if (ParticleSystem* ps = c->shine1.get()) ps->gameObject()->SetActive(false);
        PlayCoachSfx(AudioManager::SoundList->slipper_objective);
        if (GameObject* s = c->slipper.get()) {
            Vector3 from = s->transform()->position(), to = icon->position();
            // The middle point lifts the path into an arc: from (0, 0, -10) to (4, 6, 0) it starts
            // as (2, 3, -5) and becomes (2, 5, -20).
            Vector3 mid = (from + to) * 0.5f;
            mid.y += 2;
            mid.z = from.z - 10;
            TweenService::MovePath(s, {from, mid, to}, kFlightDuration).SetEase(Ease::Linear);
        }
        if (GameObject* m = c->slipper_model.get()) TweenService::Scale(m, modelScale * 0.1f, kFlightDuration);
        if (GameObject* m = c->slipper_mask.get()) TweenService::Scale(m, maskScale * 0.1f, kFlightDuration);
        co_await Seconds(kFlightDuration);
    }

    if (Coach* c = self.get()) {
        if (GameObject* s = c->slipper.get()) s->SetActive(false);
        // Read before FinalDestruction, after which the coach's fields should not be relied on.
        int handedOn = c->start_connection_numbers;
        c->FinalDestruction();
        if (BaseBoard* host = bb.get()) host->coach_connections.push_back(handedOn);
    }
    // Reached even if the coach went away during a wait, so the board's lock is still released.
    if (BaseBoard* host = bb.get()) {
        if (holding) host->coach_destroing = false;
        host->Unlock();
    }
}

Routine Coach::Jump(Ref<Coach> self, Ref<BaseBoard> bb) {
    const float d = kJumpDuration;
    BoardVisuals* v = bb ? bb->boardVisuals.get() : nullptr;
    Transform* centre = v ? v->boardCenter.get() : nullptr;
    Coach* c = self.get();
    if (!centre || !c) co_return;
    if (GameObject* s = c->slipper.get()) {
        // The path starts at the coach, while its middle point is worked out from the slipper's
        // own position.
        Vector3 from = c->transform()->position(), slipperAt = s->transform()->position();
        Vector3 to = centre->position();
        to.z -= 10;
        Vector3 mid = (slipperAt + centre->position()) * 0.5f;
        mid.y += 0.5f;
        mid.z = slipperAt.z - 10;
        TweenService::MovePath(s, {from, mid, to}, d).SetEase(Ease::Linear);
    }
    Vector3 modelScale(1, 1, 1);
    if (GameObject* m = c->slipper_model.get()) {
        modelScale = m->transform()->localScale;
        TweenService::Scale(m, modelScale * 4, d / 2);
    }
    if (GameObject* m = c->slipper_mask.get()) TweenService::Scale(m, m->transform()->localScale * 4, d / 2);
    // The shine grows to four times the model's scale, not its own; without a model that is 4 on
    // each axis.
    if (ParticleSystem* ps = c->shine1.get()) TweenService::Scale(ps->gameObject(), modelScale * 4, d / 2);
    // Growth takes the first half of d, then sound and particles start. The move ends at d, and
    // the wait below brings the total to 5.5 d, leaving 4.5 d at the centre.
    co_await Seconds(d / 2);
    if (Coach* again = self.get()) {
        PlayCoachSfx(AudioManager::SoundList->slipper_spin);
        if (ParticleSystem* ps = again->shine1.get()) ps->Play();
    }
    co_await Seconds(5 * d);
}
