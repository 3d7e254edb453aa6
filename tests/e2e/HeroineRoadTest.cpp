// The heroine as a player meets her: level 1 opened from the map shows her beside the board,
// she waves once the first tiles have landed and jumps for joy at the win.
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "RoadFixture.h"
#include "board/look/OrinthavelCharacter.h"
#include "board/objects/BaseTile.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "play/UIPowerup.h"
#include "engine/anim/Animator.h"
#include "engine/Screen.h"
#include "engine/render/Graphics.h"
#include "ui/DrawnItems.h"

namespace {
// Notes the model's state each frame, with how many tiles stood on the board then.
class HeroineStateLog : public Behaviour {
public:
    struct Entry {
        std::string state;
        size_t tiles;
    };
    std::vector<Entry> seen;
    COMPONENT_CLONE(HeroineStateLog)
    void Update() override {
        Animator* a = GetComponent<Animator>();
        std::string s = a ? a->GetCurrentStateName() : "";
        if (a && a->IsInTransition()) s = a->GetNextStateName();
        if (seen.empty() || seen.back().state != s) seen.push_back({s, Engine::FindObjectsOfType<BaseTile>().size()});
    }
    const Entry* First(const std::string& state) const {
        for (const Entry& e : seen)
            if (e.state == state) return &e;
        return nullptr;
    }
};
}  // namespace

class HeroineRoadTest : public RoadFixture {};

TEST_F(HeroineRoadTest, LevelOneShowsTheHeroineWhoWavesAtTheStartAndRejoicesAtTheWin) {
    SagaScreen* map = LaunchToMap();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 1));
    TapDefaultButton();
    ASSERT_TRUE(WaitForScene("mixedScene"));
    OrinthavelCharacter* heroine = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (heroine = Engine::FindObjectOfType<OrinthavelCharacter>()) != nullptr; }, 60))
        << "level 1 has no heroine";
    auto* log = heroine->gameObject()->AddComponent<HeroineStateLog>();
    ASSERT_TRUE(AutoPlayer::WaitForTurn(1800));
    RunFrames(2);   // the wave comes with the first turn
    ConnectGame* game = AutoPlayer::Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->orinthavelCharacter.get(), heroine);

    // Drawn: every part opaque, all of her inside the window.
    GameObject* root = heroine->transform()->parent()->gameObject();
    int parts = 0;
    for (const DrawItem& d : Graphics::LastDrawList()) {
        if (d.kind != DrawKind::Sprite || !drawn::Under(d, root)) continue;
        ++parts;
        EXPECT_GT(d.color.a, 0.9f) << d.sprite;
        EXPECT_FALSE(d.missingSprite) << d.sprite;
        drawn::Box b = drawn::BoxOf(d);
        EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= Screen::width() && b.top <= Screen::height()) << d.sprite;
    }
    EXPECT_GE(parts, 7) << "shadow, hair, body, head, eyes and two arms";

    const HeroineStateLog::Entry* wave = log->First("wave");
    std::string states;
    for (const auto& e : log->seen) states += e.state + "(" + std::to_string(e.tiles) + ") ";
    ASSERT_NE(wave, nullptr) << "no wave at the start; states: " << states;
    EXPECT_GT(wave->tiles, 20u) << "she waved before the tiles landed";
    EXPECT_EQ(log->First("joyful"), nullptr);

    AutoPlayer::Options o;
    o.seed = 7;
    AutoPlayer::Result r = bot.PlayToEnd(o);
    ASSERT_EQ(r.outcome, AutoPlayer::Outcome::Won) << r.reason;
    EXPECT_NE(log->First("joyful"), nullptr) << "no joy at the win";
    EXPECT_EQ(log->First("disappointed"), nullptr);
}

// Opened from the map the board loads under the loading overlay, whose camera is the only one
// up when the board's look wakes; the board must still be laid out as when it opens
// directly: in landscape the heroine stands clear of the power-up buttons beside her, and the
// tutorial's bubble keeps its text inside the window.
TEST_F(HeroineRoadTest, FromTheMapInLandscapeSheStandsClearOfThePowerUpsAndTheBubbleFitsTheWindow) {
    SagaScreen* map = LaunchAsPlayer(2);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(OpenPrompt(map, 2));
    ScriptedPointer::Resize(1280, 720);
    RunSeconds(1.0);
    ASSERT_NE(PlayFromPrompt(), nullptr);
    RunSeconds(1.0);
    ConnectGame* game = AutoPlayer::Game();
    ASSERT_NE(game, nullptr);
    OrinthavelCharacter* heroine = game->orinthavelCharacter.get();
    ASSERT_NE(heroine, nullptr);

    std::vector<drawn::Box> parts;
    GameObject* root = heroine->transform()->parent()->gameObject();
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && drawn::Under(d, root)) parts.push_back(drawn::BoxOf(d));
    ASSERT_FALSE(parts.empty()) << "the heroine is not drawn";
    const drawn::Box her = drawn::Union(parts);
    EXPECT_LT(her.top - her.bottom, Screen::height() * 0.3f) << "she towers over the display column: " << drawn::Describe({her});

    int buttons = 0;
    for (UIPowerup* p : Engine::FindObjectsOfType<UIPowerup>()) {
        if (!p->gameObject()->activeInHierarchy()) continue;
        std::vector<drawn::Box> art;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && d.color.a > 0.02f && drawn::Under(d, p->gameObject())) art.push_back(drawn::BoxOf(d));
        if (art.empty()) continue;
        ++buttons;
        const drawn::Box button = drawn::Union(art);
        EXPECT_FALSE(her.Overlaps(button)) << "the heroine stands behind a power-up: " << drawn::Describe({her, button});
    }
    EXPECT_GE(buttons, 1) << "no power-up button drawn";

    ASSERT_TRUE(game->tutorialText) << "level 2 opens on its tutorial step";
    std::vector<drawn::Box> text = drawn::Texts(game->tutorialText.get());
    ASSERT_FALSE(text.empty()) << "the bubble shows no text";
    drawn::Box window;
    window.right = static_cast<float>(Screen::width());
    window.top = static_cast<float>(Screen::height());
    EXPECT_TRUE(drawn::Union(text).Inside(window)) << "the bubble's text leaves the window: " << drawn::Describe(text);
}
