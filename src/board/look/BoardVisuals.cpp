/*
 * Binds the level's data to the board's heads-up display. Awake finds the named children of both
 * layouts, Start builds the power-up bars at the anchors found there, and InitWithLevelData stores
 * the level and writes the titles. From then on UpdateScoreDisplay copies moves or time, score,
 * goals and bar fill from the shared level data to the screen, and ends in UpdateScoreStars, which
 * writes the star count back and rewards newly reached milestones. Counters are written in both
 * layouts, so a change of screen shape needs no refresh.
 */
#include "board/look/BoardVisuals.h"
#include <string>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/level/LevelData.h"
#include "board/look/OrinthavelCharacter.h"
#include "effects/ProgressBar.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/UIPowerupManager.h"
#include "store/PinsRatings.h"

namespace {
const Color kMovesRed{1, 0, 0, 1};
const Color kMovesBrown{0.29f, 0.18f, 0.13f, 1};

// The first object in tree order, among root and its active descendants, with that name.
Transform* FindActiveNamed(Transform* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->gameObject()->name == name) return root;
    for (Transform* c : root->children()) {
        // An inactive child hides its whole subtree, so a switched-off element with the same name
        // is passed over.
        if (!c->gameObject()->activeSelf()) continue;
        if (Transform* f = FindActiveNamed(c, name)) return f;
    }
    return nullptr;
}

template <class T>
Ref<T> ComponentOf(Transform* t) {
    // A missing child or component gives an empty Ref, which is why users of these fields test for
    // null.
    return Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}
}  // namespace

// ---- life cycle ----

void BoardVisuals::Awake() {
    // The layout's size comes from the scene's own camera. The look wakes before its
    // environment brings that camera, and a camera kept across the load (the loading
    // overlay's, when the level is opened from the map) would otherwise size the whole board
    // to itself; without the scene's camera the first layout takes it (ScaleToScreen).
    if (Camera* cam = Camera::main(); cam && cam->gameObject()->tag == "MainCamera") initialOrtoSize = cam->orthographicSize;
    Transform* t = transform();
    if (Transform* c = t->Find("rama/BoardCenter")) boardCenter = Ref<Transform>(c);
    if (Transform* r = t->Find("rama")) boardGO = Ref<GameObject>(r->gameObject());
    if (Transform* f = t->Find("rama/BoardFrame")) boardFrame = Ref<GameObject>(f->gameObject());
    // The star marks star0 to star3 are siblings of the bar, so they are looked up under its
    // parent.
    if (ProgressBar* bar = progressBar.get()) {
        if (Transform* parent = bar->transform()->parent())
            for (int i = 0; i < 4; ++i)
                if (Transform* s = parent->Find("star" + std::to_string(i))) progressStars[static_cast<size_t>(i)] = Ref<GameObject>(s->gameObject());
    }
    FindLayoutChildren();
}

void BoardVisuals::FindLayoutChildren() {
    Transform* land = transform()->Find("rama/Landscape");
    Transform* port = transform()->Find("rama/Portrait");
    moveDisplayLandscape = ComponentOf<TextMesh>(FindActiveNamed(land, "TextMoves"));
    moveDisplayPortrait = ComponentOf<TextMesh>(FindActiveNamed(port, "TextMoves"));
    scoreDisplayLandscape = ComponentOf<TextMesh>(FindActiveNamed(land, "TextScore"));
    scoreDisplayPortrait = ComponentOf<TextMesh>(FindActiveNamed(port, "TextScore"));
    textScoreLandscape = ComponentOf<TextMesh>(FindActiveNamed(land, "TextScoreTitle"));
    textScorePortrait = ComponentOf<TextMesh>(FindActiveNamed(port, "TextScoreTitle"));
    textLoseConditionLandscape = ComponentOf<TextMesh>(FindActiveNamed(land, "TextMovesTitle"));
    textLoseConditionPortrait = ComponentOf<TextMesh>(FindActiveNamed(port, "TextMovesTitle"));
    powerupPositionLandscape = Ref<Transform>(FindActiveNamed(land, "PowerupMenuPosition"));
    powerupPositionPortrait = Ref<Transform>(FindActiveNamed(port, "PowerupMenuPosition"));
}

void BoardVisuals::Start() {
    auto makeBar = [](const std::string& path, Transform* at) -> UIPowerupManager* {
        // Without a template path or an anchor that layout simply has no bar, and
        // CurrentPowerupMenu can then return null.
        if (path.empty() || !at) return nullptr;
        GameObject* bar = Instantiate(path, at->position(), Vector3(0, 0, 0));
        if (!bar) return nullptr;
        bar->transform()->SetParent(at, true);
        bar->transform()->localScale = at->localScale;
        return bar->GetComponent<UIPowerupManager>();
    };
    powerupMenuLandscape = Ref<UIPowerupManager>(makeBar(PowerupMenuLandscape, powerupPositionLandscape.get()));
    powerupMenuPortrait = Ref<UIPowerupManager>(makeBar(PowerupMenuPortrait, powerupPositionPortrait.get()));
    if (UIPowerupManager* p = powerupMenuPortrait.get()) p->SetMousePosition();
}

void BoardVisuals::OnDestroy() {
    FullStar.clear();
    EmptyStar.clear();
    puffPrefab.clear();
    for (auto& icon : goalIconColors) icon.clear();
}

// ---- level binding and the per-frame display ----

void BoardVisuals::InitWithLevelData(std::shared_ptr<LevelData> ld) {
    levelData = std::move(ld);
    Locale::SetFonts(gameObject());
    std::string score = Locale::GetString("GAME_SCORE");
    for (TextMesh* t : {textScoreLandscape.get(), textScorePortrait.get()})
        if (t) t->text = score;
    LevelData* data = levelData.get();
    std::string limit;
    bool hasLimit = true;
    // When both limits are active, moves win; UpdateScoreDisplay tests them in the same order, so
    // title and number agree.
    if (data && data->loseConditionMoves.Active()) limit = Locale::GetString("GAME_MOVES");
    else if (data && data->loseConditionTime.Active()) limit = Locale::GetString("GAME_TIME");
    else hasLimit = false;
    for (TextMesh* t : {textLoseConditionLandscape.get(), textLoseConditionPortrait.get()}) {
        if (!t) continue;
        t->text = limit;
        if (!hasLimit)
            if (Transform* p = t->transform()->parent()) {
                p->gameObject()->SetActive(false);
                // The block's panel stands beside its counter and goes with it.
                if (Transform* panel = p->parent() ? p->parent()->Find("Panel") : nullptr) panel->gameObject()->SetActive(false);
            }
    }
    // Cleared before the first display update, so each star of the new level can give its sound
    // and burst once.
    starsGained = {false, false, false, false};
    isGlimrise = false;
    UpdateScoreDisplay();
}

// Writes the counter in both layouts. A null scale or colour leaves that property as it is, which
// is how the time display keeps its own look.
void BoardVisuals::SetMovesCounters(const std::string& text, const Vector3* scale, const Color* color) {
    for (TextMesh* t : {moveDisplayLandscape.get(), moveDisplayPortrait.get()}) {
        if (!t) continue;
        t->text = text;
        if (scale) t->transform()->localScale = *scale;
        if (color) t->color = *color;
    }
}

// With milestones 100, 200 and 400, a score of 150 gives 0.33 + 0.33 * 0.5 = 0.495 and 300 gives
// 0.66 + 0.33 * 0.5 = 0.825. The third milestone itself gives 0.99; higher scores run on along the
// last segment until the cap of 1.
float BoardVisuals::ProgressFill(float s, const std::array<int, 3>& m) {
    float m0 = static_cast<float>(m[0]), m1 = static_cast<float>(m[1]), m2 = static_cast<float>(m[2]);
    // Equal milestones (or a first one of 0) leave a segment without width: it counts as full.
    auto part = [](float v, float from, float to) { return to - from > 0 ? (v - from) / (to - from) : 1.0f; };
    float fill;
    if (s < m0) fill = 0.33f * part(s, 0, m0);
    else if (s < m1) fill = 0.33f + 0.33f * part(s, m0, m1);
    else fill = 0.66f + 0.33f * part(s, m1, m2);
    return fill < 1 ? fill : 1.0f;
}

void BoardVisuals::UpdateScoreDisplay() {
    LevelData* data = levelData.get();
    if (!data) return;
    // Once the goals are met, the moves counter is neither enlarged nor red, however few moves
    // remain.
    bool goalsMet = data->CheckWinCondition();
    if (data->loseConditionMoves.Active()) {
        LoseConditionMoves& lim = data->loseConditionMoves;
        Vector3 scale(1, 1, 1);
        if (lim.magnified_time > 0 && !goalsMet) {
            scale = Vector3(1.5f, 1.5f, 1.5f);
            // Each call takes off one frame's time, so a second call in the same frame would
            // shorten the enlarged phase. While the goals are met the remaining time stands still.
            lim.magnified_time = std::max(0.0f, lim.magnified_time - Time::deltaTime);
        }
        // Both choices are constants that outlive the call, so passing the address on is valid.
        const Color& color = lim.few_moves && !goalsMet ? kMovesRed : kMovesBrown;
        SetMovesCounters(std::to_string(lim.moves), &scale, &color);
    } else if (data->loseConditionTime.Active()) {
        SetMovesCounters(std::to_string(data->loseConditionTime.GetAmountRemaining()), nullptr, nullptr);
    } else {
        SetMovesCounters("", nullptr, nullptr);
    }

    std::string score = std::to_string(data->totalScore);
    for (TextMesh* t : {scoreDisplayLandscape.get(), scoreDisplayPortrait.get()})
        if (t) t->text = score;

    // A level with deeds uses the goal panel for them instead of the normal goals.
    if (data->NumDeeds() > 0) UdateDeedsIconDisplay();
    else UpdateNormalIconsDisplay();

    float fill = ProgressFill(static_cast<float>(data->totalScore), data->starMilestones);
    if (ProgressBar* bar = progressBar.get()) {
        bar->SetPercent(fill);
        if (butterflyTarget && butterflyTargetCurrentPos) {
            float W = 0;
            float sx = bar->transform()->localScale.x;
            // The bar's full width with its own scale divided out: a half width of 3 at scale 1.5
            // gives W = 4, so a fill of 0.5 puts the moving target 2 units to the right of
            // butterflyTarget. A zero scale leaves W at 0, which keeps the target at the start of
            // the bar.
            if (SpriteRenderer* sr = bar->BarSprite(); sr && sx != 0) W = 2 * sr->bounds().extents.x / sx;
            butterflyTargetCurrentPos->SetPosition(butterflyTarget->position() + Vector3(fill * W, 0, 0));
        }
    }
    UpdateScoreStars();
}

// Resets the marks to empty and spreads them along the bar. It leaves starsGained alone, so the
// next UpdateScoreStars does not repeat rewards already given.
void BoardVisuals::PlaceScoreStars() {
    for (int i = 0; i < 4; ++i) {
        GameObject* mark = progressStars[static_cast<size_t>(i)].get();
        if (!mark) continue;
        // Mark 0 stands at the start of the bar and belongs to no milestone, so it gets no sprite.
        if (auto* sr = mark->GetComponent<SpriteRenderer>()) sr->sprite = i == 0 ? std::string() : EmptyStar;
    }
    ProgressBar* bar = progressBar.get();
    SpriteRenderer* sr = bar ? bar->BarSprite() : nullptr;
    if (!sr) return;
    float worldScale = bar->transform()->lossyScale().x;
    // Here the whole inherited scale is divided out, because the result is used as a local
    // position. For L = 6 the marks land at about 0, 2, 4 and 6.
    float L = worldScale != 0 ? 2 * sr->bounds().extents.x / worldScale : 0;
    static constexpr float p[4] = {0, 0.333333f, 0.66666f, 1};
    Vector3 barLocal = bar->transform()->localPosition;
    for (int i = 0; i < 4; ++i)
        if (GameObject* mark = progressStars[static_cast<size_t>(i)].get())
            mark->transform()->localPosition = Vector3(L * p[i], barLocal.y, barLocal.z - 0.1f - 2);
}

// Returns true only when this call awarded at least one new star. Marks are offset by one from
// milestones: milestone i belongs to progressStars[i + 1] but to starsGained[i].
bool BoardVisuals::UpdateScoreStars() {
    LevelData* data = levelData.get();
    if (!data) return false;
    data->numStars = static_cast<int>(getStars());
    bool earned = false;
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = progressStars[static_cast<size_t>(i + 1)].get();
        SpriteRenderer* sr = mark ? mark->GetComponent<SpriteRenderer>() : nullptr;
        int milestone = data->starMilestones[static_cast<size_t>(i)];
        if (data->totalScore < milestone) {
            if (sr) sr->sprite = EmptyStar;
            continue;
        }
        // The flag makes sound, burst and heroine reaction happen once per star, although this
        // runs with every display update.
        if (!starsGained[static_cast<size_t>(i)]) {
            // One clip per star; a shorter list simply has no clip for the later stars.
            const auto& clips = AudioManager::SoundList->rating_star_sfx;
            // n counts the milestones reached so far in this pass, including stars earned earlier.
            // If the first star is old and the second is new, n is 1 and the second clip plays; a
            // jump over two milestones at once plays both clips.
            if (n < static_cast<int>(clips.size()) && AudioManager::HasInstance())
                AudioManager::Instance()->PlaySfx(clips[static_cast<size_t>(n)], false, 1);
            if (sr) sr->sprite = FullStar;
            if (mark && !starEffect.empty()) {
                Vector3 at = mark->transform()->position();
                // The burst takes the mark's x and y but a fixed depth of -5, and is removed after
                // 6 seconds.
                if (GameObject* burst = Instantiate(starEffect, Vector3(at.x, at.y, -5), Vector3(0, 0, 0)))
                    Destroy(burst, 6);
            }
            PlayHeroineTrigger("surprised");
            starsGained[static_cast<size_t>(i)] = true;
            earned = true;
        }
        ++n;
    }
    return earned;
}

// Milestones come from the LevelManager's current level when there is one, otherwise from the
// bound level, while the score comes from the bound level first. With milestones 100, 200 and 400,
// a score of 250 gives 2; reaching a milestone exactly earns its star.
float BoardVisuals::getStars() const {
    const LevelData* current = LevelManager::currentLevelData ? LevelManager::currentLevelData.get() : levelData.get();
    if (!current) return 0;
    int score = levelData ? levelData->totalScore : current->totalScore;
    int stars = 0;
    for (int m : current->starMilestones)
        if (score >= m) ++stars;
    return static_cast<float>(stars);
}

void BoardVisuals::PlayHeroineTrigger(const std::string& trigger) const {
    if (OrinthavelCharacter* c = orinthavelCharacter.get()) c->PlayAnim(trigger);
}

// ---- bonus phase, highlight, transitions ----

void BoardVisuals::OnGlimrise() {
    if (GameObject* rama = boardGO.get())
        if (Transform* glitter = rama->transform()->Find("BoardFrame/ShinyBoardGlitter"))
            if (auto* ps = glitter->gameObject()->GetComponent<ParticleSystem>()) {
                // Emission is enabled before the playing check, so a system that already runs
                // starts to emit without being restarted.
                ps->emissionEnabled = true;
                if (!ps->isPlaying()) ps->Play();
            }
    isGlimrise = true;
    // The rating here comes from PinsRatings; a later UpdateScoreStars writes numStars from the
    // milestones again.
    if (LevelData* data = levelData.get())
        data->numStars = static_cast<int>(PinsRatings::ConvertToStars(LevelManager::currentLevelIndex, data->totalScore, 0));
}

TextMesh* BoardVisuals::CurrentMoveDisplay() const {
    // A square screen counts as portrait, here and in CurrentPowerupMenu, so counter and bar come
    // from the same layout.
    return Screen::width() > Screen::height() ? moveDisplayLandscape.get() : moveDisplayPortrait.get();
}

UIPowerupManager* BoardVisuals::CurrentPowerupMenu() const {
    return Screen::height() < Screen::width() ? powerupMenuLandscape.get() : powerupMenuPortrait.get();
}

void BoardVisuals::HighLightMoves() {
    TextMesh* counter = CurrentMoveDisplay();
    GameObject* puff = nullptr;
    // The puff is optional: without a counter or a template the routine gets an empty Ref and only
    // the scaling runs.
    if (counter && !puffPrefab.empty()) {
        Vector3 at = counter->transform()->position();
        puff = Instantiate(puffPrefab, Vector3(at.x, at.y, at.z - 5), Vector3(0, 0, 0));
    }
    StartRoutine(HighLightMovesSequence(Ref<GameObject>(puff)), "HighLightMoves");
}

// Growth starts at once, the puff plays at 0.05 s, and at 0.55 s, just after the 0.5 s growth has
// ended, the counters shrink back and the puff is destroyed. The puff is held by Ref and looked up
// again after each wait, since it may be gone by then.
Routine BoardVisuals::HighLightMovesSequence(Ref<GameObject> puff) {
    auto scaleBoth = [this](float to) {
        // Both layouts are scaled, so turning the screen halfway does not leave one counter
        // enlarged.
        for (TextMesh* t : {moveDisplayLandscape.get(), moveDisplayPortrait.get()})
            if (t) TweenService::Scale(t->gameObject(), Vector3(to, to, to), 0.5f);
    };
    scaleBoth(1.5f);
    co_await Seconds(0.05);
    if (GameObject* p = puff.get())
        if (auto* ps = p->GetComponentInChildren<ParticleSystem>(true)) ps->Play();
    co_await Seconds(0.5);
    scaleBoth(1);
    if (GameObject* p = puff.get()) Destroy(p);
}

void BoardVisuals::StartTransitionIn(const std::function<void()>& action) {
    // There is no waiting: the action has already run when this returns, as in StartTransitionOut.
    // An empty function is skipped, since calling it would throw.
    if (action) action();
}

void BoardVisuals::StartTransitionOut(const std::function<void()>& action) {
    if (action) action();
}

void BoardVisuals::ChangeDeed() {
    if (LevelData* data = levelData.get()) ++data->currentDeed;
}

Vector3 BoardVisuals::BoardCenter() const {
    // Without a "rama/BoardCenter" child, the look's own position serves as the centre.
    return boardCenter ? boardCenter->position() : transform()->position();
}
