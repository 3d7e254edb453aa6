// The heroine beside the board: every character the game can ask for is a model of parts that
// the layout places clear of the board, the heads-up display and the tutorial bubble, and whose
// state machine answers every trigger with a motion of its own.
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "PlayFixture.h"
#include "app/text/Locale.h"
#include "board/look/BoardVisuals.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/templates/CharacterTemplates.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "ui/DrawnItems.h"

namespace {

struct HeroineScreen {
    int w, h;
};
const HeroineScreen kHeroineScreens[] = {{720, 1280}, {1280, 720}, {1024, 768}};

}  // namespace

class HeroineModelTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        SceneManager::Register("empty-heroine-test", [] {});
    }
    // Clears the scene for the next case.
    void Leave() {
        SceneManager::LoadScene("empty-heroine-test");
        RunFrames(2);
    }

    // Level 1 (it opens with a tutorial bubble) played by the given character at a screen size.
    ConnectGame* OpenLevelOne(const std::string& character, int w, int h) {
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        Locale::LoadLocale("en_US");
        EXPECT_TRUE(LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal));
        LevelManager::currentLevelData->characterIndex = character;
        PlayContent::BuildLevelScene();
        RunFrames(1);
        ConnectGame* game = Engine::FindObjectOfType<ConnectGame>();
        EXPECT_TRUE(RunUntil([game] { return game && !game->isLoading && game->tutorialText; }, 900));
        RunFrames(5);
        return game;
    }

    // The heroine's pictures as drawn in the last frame.
    static std::vector<drawn::Box> HeroineBoxes(ConnectGame* game) {
        std::vector<drawn::Box> out;
        OrinthavelCharacter* h = game->orinthavelCharacter.get();
        if (!h) return out;
        GameObject* root = h->transform()->parent()->gameObject();
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && drawn::Under(d, root)) out.push_back(drawn::BoxOf(d));
        return out;
    }

    // Everything else the level screen draws in front of its backdrop: the board and its frame,
    // the heads-up display, the power-up bar, the pause button and the tutorial bubble.
    static std::vector<drawn::Box> OtherBoxes(ConnectGame* game) {
        std::vector<drawn::Box> out;
        GameObject* heroine = game->orinthavelCharacter->transform()->parent()->gameObject();
        GameObject* env = GameObject::Find("Environment");
        for (const DrawItem& d : Graphics::LastDrawList()) {
            if ((d.kind != DrawKind::Sprite && d.kind != DrawKind::Text && d.kind != DrawKind::UIImage &&
                 d.kind != DrawKind::UIText) ||
                d.color.a <= 0.02f)
                continue;
            if (drawn::Under(d, heroine) || (env && drawn::Under(d, env))) continue;
            out.push_back(drawn::BoxOf(d));
        }
        return out;
    }
};

TEST_F(HeroineModelTest, DISABLED_Screenshots) {
    const char* dir = std::getenv("HEROINE_SHOT_DIR");
    for (const std::string& name : CharacterTemplates::Names())
        for (const HeroineScreen& s : kHeroineScreens) {
            ASSERT_NE(OpenLevelOne(name, s.w, s.h), nullptr);
            std::string path = std::string(dir ? dir : "/tmp") + "/heroine_" + name + "_" + std::to_string(s.w) + "x" +
                               std::to_string(s.h) + ".png";
            EXPECT_TRUE(Graphics::SaveScreenshot(path)) << path;
            Leave();
        }
}

// Each character the levels and the level prompt name stands beside the board in each window
// shape: drawn whole inside the view and over nothing else the level screen shows.
TEST_F(HeroineModelTest, EveryCharacterStandsClearOfTheBoardTheDisplayAndTheBubble) {
    for (const std::string& name : CharacterTemplates::Names())
        for (const HeroineScreen& s : kHeroineScreens) {
            SCOPED_TRACE(name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
            ConnectGame* game = OpenLevelOne(name, s.w, s.h);
            ASSERT_NE(game, nullptr);
            ASSERT_TRUE(game->orinthavelCharacter) << "no heroine model";
            EXPECT_TRUE(game->boardVisuals->orinthavelCharacter.get() == game->orinthavelCharacter.get());
            std::vector<drawn::Box> parts = HeroineBoxes(game);
            std::set<std::string> sprites;
            for (const drawn::Box& b : parts) sprites.insert(b.text);
            for (const char* part : {"Body", "Head", "Hair", "Eyes", "ArmLeft", "ArmRight"})
                EXPECT_TRUE(sprites.count("Characters/" + name + "/" + part)) << part << " not drawn";
            for (const std::string& sprite : sprites) EXPECT_TRUE(SpriteLibrary::Exists(sprite)) << sprite;
            ASSERT_FALSE(parts.empty());
            drawn::Box all = drawn::Union(parts);
            EXPECT_GE(all.left, 0);
            EXPECT_GE(all.bottom, 0);
            EXPECT_LE(all.right, s.w);
            EXPECT_LE(all.top, s.h);
            EXPECT_GT(all.top - all.bottom, 0.12f * std::min(s.w, s.h)) << "too small to read";
            for (const drawn::Box& other : OtherBoxes(game))
                EXPECT_FALSE(all.Overlaps(other)) << "over " << other.object << " (" << other.text << ") at "
                                                  << other.left << "," << other.bottom << " - " << other.right << ","
                                                  << other.top << "; heroine " << all.left << "," << all.bottom
                                                  << " - " << all.right << "," << all.top;
            Leave();
        }
}

// Beside a board in portrait she grows into the strip below the frame, big enough to read (at her
// own size she stood about a twelfth of the screen tall); in landscape she has her own size.
TEST_F(HeroineModelTest, GrowsToReadInPortraitAndKeepsHerSizeInLandscape) {
    GameObject* plain = Instantiate("Characters/Child");
    ASSERT_NE(plain, nullptr);
    const float own = plain->transform()->Find("model/figure")->localScale.x;
    Destroy(plain);
    ConnectGame* game = OpenLevelOne("Child", 720, 1280);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->orinthavelCharacter);
    drawn::Box portrait = drawn::Union(HeroineBoxes(game));
    EXPECT_GT(portrait.top - portrait.bottom, 1280 / 9.0f) << "too small to read in portrait";
    Transform* figure = game->orinthavelCharacter->transform()->Find("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_GT(figure->localScale.x, own * 1.3f);
    ScriptedPointer::Resize(1280, 720);
    RunFrames(3);
    EXPECT_FLOAT_EQ(figure->localScale.x, own);
    Leave();
}

namespace {
// How far each moving part of the figure strays from where it stood, over a motion.
struct HeroineMotion {
    std::vector<float> reach;
    bool Moves() const {
        for (float r : reach)
            if (r > 0.01f) return true;
        return false;
    }
    bool SameAs(const HeroineMotion& o) const {
        for (size_t i = 0; i < reach.size(); ++i)
            if (std::fabs(reach[i] - o.reach[i]) > 0.02f * std::max(1.0f, std::fabs(reach[i]))) return false;
        return true;
    }
};

std::vector<float> HeroinePoseOf(Transform* model) {
    std::vector<float> v;
    for (const char* path : {"figure/pose", "figure/pose/armL", "figure/pose/armR", "figure/pose/head", "figure/pose/head/eyes",
                             "figure/shadow"}) {
        Transform* t = model->Find(path);
        v.insert(v.end(), {t->localPosition.x, t->localPosition.y, t->localEulerAngles.z, t->localScale.x, t->localScale.y});
    }
    return v;
}
}  // namespace

// Every trigger the heroine can be sent leads her model to a state of that name and a motion
// no other trigger makes; then she comes back to rest (after a loss, to the sad pose, until
// play goes on).
TEST_F(HeroineModelTest, EveryTriggerPlaysItsOwnMotionAndReturnsToRest) {
    for (const std::string& name : CharacterTemplates::Names()) {
        SCOPED_TRACE(name);
        GameObject* root = Instantiate("Characters/" + name);
        ASSERT_NE(root, nullptr);
        Transform* model = root->transform()->Find("model");
        ASSERT_NE(model, nullptr);
        auto* heroine = model->gameObject()->GetComponent<OrinthavelCharacter>();
        ASSERT_NE(heroine, nullptr);
        heroine->shortIdleTime = heroine->longIdleTime = 1000;   // no idles of her own here
        RunFrames(2);
        Animator* animator = heroine->animator.get();
        ASSERT_NE(animator, nullptr);
        ASSERT_EQ(animator->GetCurrentStateName(), "idle");
        const std::vector<float> rest = HeroinePoseOf(model);

        std::map<std::string, HeroineMotion> motions;
        for (const std::string& trigger : CharacterTemplates::Triggers()) {
            if (trigger == "disappointed_exit") continue;   // played from the sad pose below
            heroine->PlayAnim(trigger);
            RunFrames(1);
            EXPECT_EQ(animator->GetNextStateName().empty() ? animator->GetCurrentStateName() : animator->GetNextStateName(),
                      trigger);
            HeroineMotion m{std::vector<float>(rest.size(), 0)};
            for (int f = 0; f < 90; ++f) {
                std::vector<float> p = HeroinePoseOf(model);
                for (size_t i = 0; i < p.size(); ++i) m.reach[i] = std::max(m.reach[i], std::fabs(p[i] - rest[i]));
                RunFrames(1);
            }
            EXPECT_TRUE(m.Moves()) << trigger << " moves nothing";
            for (const auto& [other, om] : motions) EXPECT_FALSE(m.SameAs(om)) << trigger << " looks like " << other;
            motions[trigger] = m;
            if (trigger == "disappointed") {
                EXPECT_EQ(animator->GetCurrentStateName(), "sad");
                heroine->PlayAnim("idle1");   // idles do not lift her
                RunFrames(3);
                EXPECT_EQ(animator->GetCurrentStateName(), "sad");
                heroine->PlayAnim("disappointed_exit");
                RunFrames(3);
                EXPECT_EQ(animator->GetNextStateName().empty() ? animator->GetCurrentStateName() : animator->GetNextStateName(),
                          "disappointed_exit");
            }
            ASSERT_TRUE(RunUntil([&] { return animator->GetCurrentStateName() == "idle" && !animator->IsInTransition(); }, 150))
                << trigger << " never ends";
            RunFrames(1);
            std::vector<float> back = HeroinePoseOf(model);
            // Back at rest, give or take her breathing and the sway of her head.
            for (size_t i = 0; i < back.size(); ++i) EXPECT_NEAR(back[i], rest[i], i % 5 == 2 ? 2.5f : 0.06f) << trigger;
        }
        Destroy(root);
        RunFrames(1);
    }
}
