// The bonus phase of a won level: every move left becomes an arrow that turns a plain tile
// into a line destroyer, the board is set off until calm, and the result is recorded, saved
// and shown. Also the prince's own ending.
#include <algorithm>
#include <cmath>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "board/kinds/ColorBombTile.h"
#include "board/level/LevelData.h"
#include "board/level/TilePrefabs.h"
#include "board/objects/effects/EffectPools.h"
#include "board/objects/effects/LineDestroyEffect.h"
#include "board/look/BoardVisuals.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenService.h"
#include "play/ConnectGame.h"
#include "ui/UIManager.h"

namespace {

// The colour bomb template's arrow sprites and trail colours, by tile colour - 1: the bonus
// arrows look like the bomb's own. Read once from a copy of the template.
struct ArrowLooks {
    std::vector<std::string> sprites;
    std::vector<Color> colors;
};

const ArrowLooks& ColorBombArrowLooks() {
    static ArrowLooks looks;
    static bool read = false;
    if (read) return looks;
    read = true;
    const std::string path = TilePrefabs::Instance()->GetBoardObjectPrefab(BoardObjectKind::ColorBombTile, TileColors::None);
    if (path.empty() || !Templates::Exists(path)) return looks;
    if (GameObject* copy = Templates::Build(path)) {
        if (auto* bomb = copy->GetComponent<ColorBombTile>()) looks = {bomb->projectileColorSprites, bomb->projectileColors};
        Destroy(copy);
    }
    return looks;
}

const char* WinMessageKey(int stars) {
    if (stars == 3) return "END_SHORT_WIN_GREAT";
    if (stars == 2) return "END_SHORT_WIN_GOOD";
    return "END_SHORT_WIN";
}

}  // namespace

// ---------------------------------------------------------------- the bonus phase

Routine ConnectGame::Glimrise() {
    co_await DestroyAllEffects();
    while (levelData) {
        LoseConditionMoves& moves = levelData->loseConditionMoves;
        const int numToSpawn = std::min(glimriseTilesToBreak, moves.moves);
        if (BoardVisuals* look = boardVisuals.get()) look->HighLightMoves();
        if (numToSpawn > 0) {
            std::vector<Ref<BaseTile>> targets = GetRandomLineDestroyCandidates(numToSpawn);
            // A board without a free plain tile takes no more arrows: the moves left are
            // dropped so the phase ends.
            if (targets.empty()) moves.moves = 0;
            for (Ref<BaseTile>& target : targets) {
                if (!target) continue;
                if (AudioManager* am = AudioManager::Instance())
                    am->PlaySfx(AudioManager::SoundList->glim_rise_move_decrease_sfx, false, 1);
                Vector3 from = transform()->position();
                if (BoardVisuals* look = boardVisuals.get())
                    if (TextMesh* counter = look->CurrentMoveDisplay()) from = counter->transform()->position();
                SpawnArrow(target.get(), from, true);
                moves.RegisterMove();
                co_await Seconds(glimriseTileDelay);
            }
            co_await WaitForUnlock();
        }
        co_await DestroyAllEffects();
        if (!levelData || levelData->loseConditionMoves.moves <= 0) break;
    }

    const int stars = RecordResults();
    while (menu_active) co_await NextFrame();
    UserData::Instance()->Save(true);

    Ref<ConnectGame> self(this);
    auto complete = [self] {
        UIManager* ui = UIManager::Instance();
        auto leave = [self] {
            if (ConnectGame* g = self.get()) {
                g->CheckAnniversaryProgress(true);
                g->ReturnToSagaScreen();
            }
        };
        if (!ui || !ui->ShowLevelCompleteDialog(leave)) leave();
    };
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->ShowWinMessage(Locale::GetString(WinMessageKey(stars)), complete, "DimingMask", 0)) complete();
}

int ConnectGame::RecordResults() {
    UserData* user = UserData::Instance();
    LevelData* level = levelData.get();
    if (!level) return 0;
    const int i = LevelManager::currentLevelIndex;

    // A won level earns at least one star.
    int numStars = level->numStars;
    if (numStars <= 0) {
        numStars = 1;
        level->totalScore = std::max(level->totalScore, level->starMilestones[0]);
    }
    if (i >= user->lastLevelUnlocked()) {
        // The second saga follows level 310. Not on the endless map, whose own levels run on
        // past 310: there the switch would put the win on the second saga's counter and the
        // endless map would never open its level 311.
        const UserData::LevelStage S = user->LEVELS_STAGE;
        if (S != UserData::LevelStage::Anniversary && S != UserData::LevelStage::EndlessSaga &&
            i + 1 > UserData::BALL_FIRST_LEVEL - 1) {
            user->LEVELS_STAGE = UserData::LevelStage::Ball;
            user->SetBallUnlocked(true);
        }
        user->lastLevelUnlocked(i + 1);
        if (i == UserData::BALL_LAST_LEVEL && user->LEVELS_STAGE == UserData::LevelStage::Ball) {
            user->LEVELS_STAGE = UserData::LevelStage::EndlessSaga;
            user->SetEndlessSagaMapUnlocked(true);
            user->lastLevelUnlocked(UserData::ENDLESS_SAGA_MAP_FIRST_LEVEL);
        }
        GlobalVars::unlockNextLevelAnim = true;
    }
    // Recorded under the stage the unlock leaves active: the last second-saga level's result
    // goes to the endless saga (its stars reach both star tables, its score the endless one).
    user->SetLevelScore(false, user->LEVELS_STAGE, i - 1, level->totalScore);
    user->SetLevelStars(i - 1, numStars);
    return numStars;
}

// ---------------------------------------------------------------- arrows

std::vector<Ref<BaseTile>> ConnectGame::GetRandomLineDestroyCandidates(int count) {
    std::vector<Ref<BaseTile>> picked;
    Board* b = board.get();
    if (count <= 0 || !b || b->ActiveRows() <= 0 || b->Cols() <= 0) return picked;
    const int first = b->StartActiveRows();
    const int last = first + b->ActiveRows() - 1;
    const int cells = b->ActiveRows() * b->Cols();
    auto candidate = [&](BaseTile* t) {
        if (!t || t->Kind() != BoardObjectKind::NormalTile || t->attachedEffect || t->isBeingDestroyed) return false;
        for (const Ref<BaseTile>& p : picked)
            if (p.get() == t) return false;
        return true;
    };
    for (int n = 0; n < count; ++n) {
        int r = Random::Range(first, last + 1);
        int c = Random::Range(0, b->Cols());
        BaseTile* found = nullptr;
        // Every active cell at most once, in reading order from the start cell.
        for (int visited = 0; visited < cells && !found; ++visited) {
            if (BaseTile* t = b->TileAt(r, c); candidate(t)) found = t;
            if (++c >= b->Cols()) {
                c = 0;
                if (++r > last) r = first;
            }
        }
        if (!found) break;   // none left for the later picks either
        picked.emplace_back(found);
    }
    return picked;
}

void ConnectGame::SpawnArrow(BaseTile* target, Vector3 posMoves, bool spwan_effect) {
    if (!target) return;
    Lock();
    const Vector3 to = target->transform()->position();
    const float angle = std::atan2(to.y - posMoves.y, to.x - posMoves.x) * 57.29578f - 90.0f;
    // The colour bomb's arrow; without its template the tile still turns when it would land.
    GameObject* arrow = EffectPools::Spawn(PoolId::ColorBombArrow, {posMoves.x, posMoves.y, -5}, {0, 0, angle}, this);
    if (arrow) {
        const ArrowLooks& looks = ColorBombArrowLooks();
        const int c = static_cast<int>(target->TileColor()) - 1;
        if (c >= 0 && c < static_cast<int>(looks.sprites.size()))
            if (SpriteRenderer* sr = arrow->GetComponent<SpriteRenderer>()) sr->sprite = looks.sprites[static_cast<size_t>(c)];
        if (c >= 0 && c < static_cast<int>(looks.colors.size()))
            if (GameObject* sub = arrow->FindChild("SubEmitter"))
                if (ParticleSystem* ps = sub->GetComponent<ParticleSystem>()) ps->startColor = looks.colors[static_cast<size_t>(c)];
        TweenService::Move(arrow, {to.x, to.y, -5}, glimriseArrowTravelTime).SetEase(Ease::InCubic);
    }
    StartRoutine(DestroyArrowDelayed(Ref<BaseTile>(target), Ref<GameObject>(arrow), glimriseArrowTravelTime + 0.3f, spwan_effect));
}

Routine ConnectGame::DestroyArrowDelayed(Ref<BaseTile> target, Ref<GameObject> arrow, float delay, bool spwan_effect) {
    co_await Seconds(delay);
    if (GameObject* a = arrow.get()) EffectPools::Return(PoolId::ColorBombArrow, a);
    if (spwan_effect)
        if (BaseTile* t = target.get()) SpawnRandomLineDestroyEffect(t);
    Unlock();
}

void ConnectGame::SpawnRandomLineDestroyEffect(BaseTile* t) {
    if (!t || t->attachedEffect) return;
    LineDestroyEffect* effect = SpawnLineDestroyEffect(t->GridPos);
    if (!effect) return;
    t->tileScore = glimriseScoreBonus;
    const int c = static_cast<int>(t->TileColor()) - 1;
    if (c >= 0 && c < static_cast<int>(scoreBonusColors.size())) t->tileScoreColor = scoreBonusColors[static_cast<size_t>(c)];
    effect->SetRandomDir();
    effect->Signal();
    t->attachedEffect = Ref<TileEffect>(effect);
}

// ---------------------------------------------------------------- setting everything off

Routine ConnectGame::DestroyAllEffects() {
    if (Board* b = board.get()) {
        b->RunOnAllTiles([this](BaseTile* t) {
            if (TileEffect* e = t->attachedEffect.get()) {
                AddEffectToTrigger(e, t->TileColor());
                t->attachedEffect.reset();
            }
        });
    }
    UpdateReflectors();
    do {
        co_await TriggerEffects(true);
        co_await WaitForStableBoard();
        co_await UpdatePumpkins();
        co_await WaitForStableBoard();
        co_await TriggerEffects(true);
        co_await WaitForStableBoard();
        // With the bonus flag every colour bomb on the board goes off as well.
        co_await TriggerColorBombs(true);
        co_await WaitForStableBoard();
        BreakEffectsUnderDropItems();
        std::erase_if(effectsToTrigger, [](const Ref<TileEffect>& e) { return !e; });
        std::erase_if(lateColorBombs, [](const Ref<ColorBombTile>& e) { return !e; });
    } while (!effectsToTrigger.empty() || !lateColorBombs.empty());
    CheckCoachRespawn();
}

// ---------------------------------------------------------------- the prince's ending

Routine ConnectGame::PrinceGlimrise(std::string msg) {
    Vector3 at = transform()->position();
    at.z -= 5;
    Ref<GameObject> heart(prince_hearth_prefab.empty() ? nullptr : Instantiate(prince_hearth_prefab, at, {0, 0, 0}));
    co_await Seconds(2.5);
    Ref<GameObject> burst(prince_exp_prefab.empty() ? nullptr : Instantiate(prince_exp_prefab, at, {0, 0, 0}));
    co_await Seconds(1.5);
    if (GameObject* h = heart.get()) Destroy(h, 0.1f);
    if (GameObject* e = burst.get()) Destroy(e, 0.5f);
    if (!endSequenceRunning) LevelWon(msg);
}
