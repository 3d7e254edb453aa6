// What a player sees of a power-up, read from what the frames drew: the score texts of the
// tiles it breaks, the tutorial's faded tiles and bubble while a forced power-up is armed,
// and the veil and explanation that go once a power-up has acted.
#include <map>
#include <set>
#include "app/fx/FloatingText.h"
#include "board/kinds/ReflectiveTileVertical.h"
#include "app/startup/LevelManager.h"
#include "board/tutorial/TutorialMask.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/render/DrawList.h"
#include "play/PowerUpAnimator.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "powerups/PowerupFixture.h"

using T = Powerup::Types;

namespace {

// Judges power-ups by the picture and not by game state alone: the helpers walk the draw list of
// the latest frame and pick out score texts, faded tiles, the tutorial bubble, dim pieces and
// explanations by kind, source, object name and alpha. They see only that one frame, so frames
// have to run before a helper is asked, and a count over time needs a look at each frame. The
// tests open a level, arm or use a power-up and compare what was drawn with the score, the counts
// and the tutorial step. The last test follows an animator's state instead.
bool DrawnUnder(const DrawItem& d, const GameObject* root) {
    Component* c = d.source.get();
    return c && root && c->transform()->IsChildOf(root->transform());
}

// An item that has faded to an alpha of 0.02 or less already counts as gone.
bool Shows(const DrawItem& d) { return d.color.a > 0.02f; }

class PowerupShownTest : public PowerupFixture {
protected:
    // Score texts coming up on the drawn board: each pooled text counts every time it starts
    // to show.
    struct ScoreTexts {
        // Whether each text was showing at the previous Frame() call. The pointers serve as keys
        // only and are not followed, so a text that has since been destroyed does no harm.
        std::map<const Component*, bool> showing;
        int appeared = 0;
        // Call it once after every frame. It counts the step from hidden to showing: a text up for
        // ten frames adds 1, and one that vanishes and comes back adds 2.
        void Frame() {
            std::set<const Component*> now;
            for (const DrawItem& d : Graphics::LastDrawList()) {
                Component* c = d.source.get();
                // A text scaled down to under half a pixel is not visible yet, so it doesn't count
                // as started.
                if (d.kind != DrawKind::Text || !Shows(d) || d.text.empty() || d.fontPixels < 0.5f || !c) continue;
                // The component that draws may sit below the object that carries FloatingText, so
                // the search climbs through the parents.
                for (Transform* t = c->transform(); t; t = t->parent())
                    if (t->gameObject()->GetComponent<FloatingText>()) {
                        now.insert(c);
                        break;
                    }
            }
            // New texts are counted before the map is brought up to date; the other way round, a
            // known text that comes back would already read as showing and be missed. A text not
            // seen before enters the map as false and so counts.
            for (const Component* c : now)
                if (!showing[c]) ++appeared;
            for (auto& [c, on] : showing) on = now.count(c) > 0;
        }
    };

    // Frames until the power-up has acted and the board has settled, counting score texts.
    int ScoreTextsUntilSettled() {
        ScoreTexts texts;
        // Waits for the same state as Settled(), but frame by frame so that no text is missed.
        // After 900 frames it returns the count so far without failing.
        for (int i = 0; i < 900; ++i) {
            RunFrames(1);
            texts.Frame();
            if (Playable() && !game->bIsUsingPowerup && !game->finalCheck && !game->isInCheck) break;
        }
        return texts.appeared;
    }

    // The tile looks faded as drawn: its own picture tinted darker.
    static bool DrawnFaded(BaseTile* t) {
        SpriteRenderer* own = t ? t->OwnSprite() : nullptr;
        // The first sprite drawn by the tile's own renderer decides. Only red is compared, with a
        // little tolerance below full brightness; a tile whose sprite wasn't drawn is not faded.
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.source.get() == static_cast<Component*>(own)) return d.color.r < 0.99f;
        return false;
    }

    int FadedTiles() const {
        int n = 0;
        game->board->RunOnAllTiles([&n](BaseTile* t) { n += DrawnFaded(t) ? 1 : 0; });
        return n;
    }
    // The yardstick for FadedTiles(): equal counts mean that the whole board is faded.
    int AllTiles() const {
        int n = 0;
        game->board->RunOnAllTiles([&n](BaseTile*) { ++n; });
        return n;
    }

    bool BubbleDrawn() const {
        GameObject* bubble = game->tutorialText.get();
        // No bubble object and a bubble that draws nothing visible give the same answer.
        if (!bubble) return false;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (Shows(d) && DrawnUnder(d, bubble)) return true;
        return false;
    }

    // Dim drawn over the screen point (the tutorial mask's surface and its pieces).
    static bool DimOver(Vector2 p) {
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if (d.kind != DrawKind::Sprite || !Shows(d)) continue;
            if (d.objectName != "DimMask" && d.objectName != "DimPiece") continue;
            // Half the size reaches out to each side of the centre: a piece centred at x = 100 and
            // 40 wide covers 80 to 120, edges excluded.
            if (std::abs(p.x - d.center.x) < d.size.x / 2 && std::abs(p.y - d.center.y) < d.size.y / 2) return true;
        }
        return false;
    }
    static bool AnyDim() {
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && Shows(d) && (d.objectName == "DimMask" || d.objectName == "DimPiece"))
                return true;
        return false;
    }
    // The power-up's name or description drawn.
    static bool ExplanationDrawn() {
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Text && Shows(d) && !d.text.empty() && (d.objectName == "Title" || d.objectName == "Description"))
                return true;
        return false;
    }
};

TEST_F(PowerupShownTest, EveryTileThePowerupBreaksShowsItsScore) {
    struct Case {
        const char* name;
        T type;
        const char* force;
        int r, c;
        int texts;
    };
    // Rows5: a full 5 x 5 board; the sword sweeps a row, Wrenlowe a column, the wand one tile.
    const Case cases[] = {
        {"sword", T::Sword, "Sword", 2, 3, 5},
        {"wrenlowe", T::Wrenlowe, "Wrenlowe", 1, 3, 5},
        {"wand", T::WishMagicTile, "Sword", 2, 2, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case starts from a fresh boot, and its count is given after that and before the
        // level opens.
        Reboot();
        RegisterGameContent();
        Give(k.type, 1);
        OpenWithPowerups(Rows5(Prop("ForcePowerup", k.force)));
        const int scoreBefore = game->levelData->totalScore;
        Use(k.type, k.r, k.c);
        EXPECT_EQ(ScoreTextsUntilSettled(), k.texts);
        // The sword's five tiles make 500 points; one tile scored twice would make it 600 and fail
        // here even with the right number of texts.
        EXPECT_EQ(game->levelData->totalScore - scoreBefore, 100 * k.texts) << "each broken tile scored once";
    }
}

TEST_F(PowerupShownTest, TheWandScoresATileItStrikesWithoutBreakingOnce) {
    Give(T::WishMagicTile, 1);
    PlayLevel l = Rows5(Prop("ForcePowerup", "Sword"));
    l.tiles = "1 1 1 1 1  3 3 77 3 3  4 4 4 4 4  5 5 5 5 5  6 6 6 6 6";
    OpenWithPowerups(l);
    BaseTile* mirror = Tile(1, 2);
    ASSERT_TRUE(dynamic_cast<ReflectiveTile*>(mirror));
    // Read before the strike, while the mirror is sure to be there and unchanged.
    const int points = mirror->tileScore;
    const int before = game->levelData->totalScore;
    Use(T::WishMagicTile, 1, 2);
    ScoreTexts texts;
    // At 30 frames a second, 24 frames are 0.8 s, which reaches past the landing. Each frame is
    // sampled so that the text is seen as it starts.
    for (int i = 0; i < 24; ++i) {   // the wave lands 0.7 s after the tap
        RunFrames(1);
        texts.Frame();
    }
    EXPECT_EQ(texts.appeared, 1);
    // A second scoring of the same strike would give twice the points.
    EXPECT_EQ(game->levelData->totalScore - before, points) << "the mirror reflects and is scored by the wand";
    ASSERT_TRUE(Settled());
}

TEST_F(PowerupShownTest, ArmingTheForcedWandUnfadesTheBoardAndTakesTheBubbleAway) {
    // With no wand owned, arming it later can only come from the tutorial's force.
    ASSERT_EQ(Count(T::WishMagicTile), 0);
    ASSERT_TRUE(LevelManager::SetCurrentLevel(276, LevelManager::LevelTypes::Normal));
    PlayContent::BuildLevelScene();
    ASSERT_TRUE(RunUntil([this] {
        // Looked up again on each frame, since the game object may not be there when the wait
        // begins.
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        return Playable();
    }, 900));
    ASSERT_TRUE(game->tutorialActive);
    ASSERT_EQ(game->levelData->currentTutorialStep, 0);
    // Step 0: the chain the pointer draws along the sixth row.
    Stroke({{5, 2}, {5, 3}, {5, 4}});
    Lift();
    ASSERT_TRUE(RunUntil([this] { return Playable() && !game->finalCheck; }, 900));
    ASSERT_EQ(game->levelData->currentTutorialStep, 1);
    RunSeconds(0.3);
    EXPECT_TRUE(BubbleDrawn());
    EXPECT_EQ(FadedTiles(), AllTiles()) << "until the wand is armed the board waits faded";

    TapButton(T::WishMagicTile);
    // Elsewhere a tap at count zero opens the store; a forced power-up is armed instead.
    ASSERT_EQ(game->currentPowerup.get(), Button(T::WishMagicTile)) << "forced: armed with none owned";
    RunSeconds(0.3);   // the tiles' fade back takes a quarter second
    EXPECT_FALSE(BubbleDrawn());
    EXPECT_EQ(FadedTiles(), 0);
    ASSERT_TRUE(game->boardVisuals && game->boardVisuals->boardCenter);
    // The three checks belong together: dim must be drawn somewhere, but neither over the middle
    // of the board nor over the wand's button.
    EXPECT_TRUE(AnyDim()) << "the screen dims round the button";
    EXPECT_FALSE(DimOver(ScreenOf(game->boardVisuals->boardCenter->position()))) << "the board stays clear";
    EXPECT_FALSE(DimOver(ScreenOf(Button(T::WishMagicTile)->transform()->position()))) << "so does the button";

    TapCell(3, 3);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Count(T::WishMagicTile), 0) << "the forced use costs nothing";
    // At least 2, as the tutorial may have moved on further while the board settled.
    EXPECT_GE(game->levelData->currentTutorialStep, 2);
}

TEST_F(PowerupShownTest, ExtraMovesAndTimeLeaveNoVeilOrTextBehind) {
    for (T type : {T::AddMoves, T::AddTime}) {
        SCOPED_TRACE(static_cast<int>(type));
        Reboot();
        RegisterGameContent();
        Give(type, 2);
        const bool moves = type == T::AddMoves;
        // The plus binds tighter than the choice, so only the extra-time level gets a time limit.
        OpenWithPowerups(Rows5(moves ? Prop("ForcePowerup", "Moves") : Prop("ForcePowerup", "Time") + Prop("TimeLimit", "60")));
        // These two types act on the button tap alone; no cell is tapped.
        TapButton(type);
        ASSERT_TRUE(Settled());
        // One more frame, so that the draw list read next was made after the board had settled.
        RunFrames(1);
        EXPECT_FALSE(game->currentPowerup);
        EXPECT_FALSE(AnyDim());
        EXPECT_FALSE(ExplanationDrawn());
        // A turn later the same.
        Stroke({{2, 0}, {2, 1}, {2, 2}});
        Lift();
        ASSERT_TRUE(Settled());
        RunFrames(1);
        EXPECT_FALSE(AnyDim());
        EXPECT_FALSE(ExplanationDrawn());
    }
}

}  // namespace

namespace {

TEST_F(PowerupShownTest, TheButterflyButtonsArtFlitsToASideItsAnimatorPicks) {
    OpenWithPowerups(Rows5(Prop("ForcePowerup", "Sword")));
    UIPowerup* button = Button(T::ButterflyTile);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->GetComponent<PowerUpAnimator>(), nullptr);
    Animator* flutter = button->GetComponentInChildren<Animator>(true);
    ASSERT_NE(flutter, nullptr);
    // A fixed seed makes the picks the same on each run, so seeing both sides doesn't depend on
    // luck.
    Random::InitState(7);
    std::set<std::string> sides;
    for (int i = 0; i < 30 * 30; ++i) {   // thirty seconds: about ten hovers
        RunFrames(1);
        const std::string state = flutter->GetCurrentStateName();
        if (state != "Hover") {
            sides.insert(state);
            // Checked on every frame of a flit, not just its first: Left must be true throughout
            // FlitLeft and false in any other flit.
            EXPECT_EQ(flutter->GetBool("Left"), state == "FlitLeft") << "the flit follows the side picked";
        }
    }
    // Both sides have to turn up, and a state by any other name would fail as well.
    EXPECT_EQ(sides, (std::set<std::string>{"FlitLeft", "FlitRight"}));
}

}  // namespace
