// The decorations and debug tools: the map's creatures, the tiling engine, the particle path
// flow, the two overlays and the testers' windows.
#include <filesystem>
#include <map>
#include <gtest/gtest.h>
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GameSetup.h"
#include "app/startup/GlobalVars.h"
#include "common/GameHarness.h"
#include "effects/DebugOverlays.h"
#include "effects/FPSDisplay.h"
#include "effects/MemoryProfiler.h"
#include "effects/ParticlePathFlow.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/debug/DebugGui.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/GameObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "saga/Deer.h"
#include "saga/Stag.h"
#include "saga/TillingEngine.h"
#include "ui/UIManager.h"
#include "ui/buttons/UIButton.h"
#include "ui/developer/DeveloperTemplates.h"
#include "ui/developer/InputTestTarvel.h"
#include "ui/developer/UnlockLevel.h"

namespace {
// What a scene's controller does in its late step: rebuild the frame's pointer events.
class InputPump : public Behaviour {
public:
    COMPONENT_CLONE(InputPump)
    void LateUpdate() override { UIInputManager::UpdateInput(); }
};
}  // namespace

// Gives each test an empty scene with a camera looking at the world origin and a pump for pointer
// events, so that a scripted tap at the screen's centre lands on whatever stands at the origin.
class DecorTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        RegisterGameContent();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 5;
        GameObject::Create("Input")->AddComponent<InputPump>();
    }
    void TearDown() override {
        // Both switches are static and outlive the engine, so a test that turned one on would
        // otherwise change the tests after it.
        DebugGui::SetVisible(false);
        GlobalVars::developerMode = false;
        GameHarness::TearDown();
    }

    // A creature at the world origin (the screen's centre) with a collider and its machine.
    template <class T>
    T* Creature(const char* rest, std::vector<const char*> params) {
        // Builds a small state machine: a looping rest state and, for each name in params, a
        // half-second state with a bool of the same name. Tests can therefore ask by one word
        // whether a move was chosen (the bool) or is playing (the state).
        GameObject* go = GameObject::Create("Creature");
        go->AddComponent<SpriteRenderer>("Saga/Deer");
        auto* box = go->AddComponent<BoxCollider2D>();
        auto c = std::make_shared<AnimatorController>();
        c->AddState(rest, 1, true);
        for (const char* p : params) {
            c->AddParameter(p, AnimParamType::Bool);
            c->AddState(p, 0.5f, false);
            c->AddTransition(rest, p).When(p, AnimCondition::Mode::If);
            // The way back has no condition; it waits until the move has played to its end.
            c->AddTransition(p, rest).ExitTime(1);
        }
        c->SetDefaultState(rest);
        go->AddComponent<Animator>()->controller = c;
        T* t = go->AddComponent<T>();
        t->collider = Ref<Collider2D>(box);
        return t;
    }
    // Only scripts the pointer, with press and release in separate frames. The caller must step
    // the engine afterwards for the tap to be noticed.
    void TapCentre() {
        ScriptedPointer::Press({360, 640});
        ScriptedPointer::NextFrame();
        ScriptedPointer::Release();
    }
};

// ---- creatures ----

TEST_F(DecorTest, DeerEatsOnItsOwnAndWhenTappedButNotThroughAnotherCollider) {
    Deer* deer = Creature<Deer>("idle_base", {"eat", "look_left", "look_right", "idle_head"});
    deer->eat_percent = 100;
    deer->idle_head_percent = 0;
    deer->look_left_percent = 0;
    RunFrames(1);
    Animator* a = deer->GetComponent<Animator>();
    // The longest wait, 8 s, is 240 frames; the 9 * 30 = 270 frames allowed below leave one second
    // more.
    EXPECT_GE(deer->change_anim_time, 4);
    EXPECT_LE(deer->change_anim_time, 8);
    // Always eats when its wait is over, and the choice is cleared once the move starts.
    ASSERT_TRUE(RunUntil([&] { return a->GetCurrentStateName() == "eat"; }, 9 * 30));
    RunFrames(1);
    EXPECT_FALSE(a->GetBool("eat"));
    ASSERT_TRUE(RunUntil([&] { return a->GetCurrentStateName() == "idle_base"; }, 60));

    // The timer counts up to change_anim_time, so from -100 the next idle choice is over a hundred
    // seconds away and only a tap can start the move.
    deer->timer = -100;   // no idle choice during the taps
    TapCentre();
    ASSERT_TRUE(RunUntil([&] { return a->GetCurrentStateName() == "eat"; }, 10));
    ASSERT_TRUE(RunUntil([&] { return a->GetCurrentStateName() == "idle_base"; }, 60));

    // A collider in front takes the tap.
    GameObject* cover = GameObject::Create("Cover");
    // The camera stands at z -10, so z -1 is nearer to it than the creature at 0.
    cover->transform()->localPosition = {0, 0, -1};
    cover->AddComponent<BoxCollider2D>()->size = {3, 3};
    TapCentre();
    // An uncovered tap had to start the move within ten frames above, so still resting after ten
    // means the tap was blocked.
    RunFrames(10);
    EXPECT_EQ(a->GetCurrentStateName(), "idle_base");
}

// The shares are percent of 100: where they add up to more, the later idles are crowded out.
TEST_F(DecorTest, DeerSharesAboveAHundredCrowdOutTheLaterIdles) {
    // The three shares add up to 180. Eating takes its 60, the head idle gets only the 40 left of
    // its 60, and looking left gets nothing.
    Deer* deer = Creature<Deer>("idle_base", {"eat", "look_left", "look_right", "idle_head"});
    deer->eat_percent = 60;
    deer->idle_head_percent = 60;
    deer->look_left_percent = 60;
    RunFrames(1);
    Animator* a = deer->GetComponent<Animator>();
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        // Puts the timer at the end of its wait, so the next frame makes a choice without stepping
        // through the seconds before it.
        deer->timer = deer->change_anim_time;
        RunFrames(1);
        for (const char* p : {"eat", "look_left", "look_right", "idle_head"})
            if (a->GetBool(p) || a->GetCurrentStateName() == p) ++seen[p];
        // Back to rest with every bool cleared, so that a move from this round is not counted
        // again in the next.
        a->Play("idle_base");
        for (const char* p : {"eat", "look_left", "look_right", "idle_head"}) a->SetBool(p, false);
    }
    // Sixty rounds should give about 36 meals and 24 head idles; a bound of 5 leaves wide room for
    // chance.
    EXPECT_GT(seen["eat"], 5);
    EXPECT_GT(seen["idle_head"], 5);   // the 40 that eating leaves of 100
    EXPECT_EQ(seen["look_left"], 0);
    EXPECT_EQ(seen["look_right"], 0);
}

TEST_F(DecorTest, StagRearsWhenTappedAndKeepsIdlingWithoutACollider) {
    Stag* stag = Creature<Stag>("idle_01", {"idle_2", "poke"});
    RunFrames(1);
    TapCentre();
    RunFrames(3);
    EXPECT_TRUE(stag->GetComponent<Animator>()->GetBool("poke"));

    Stag* blind = Creature<Stag>("idle_01", {"idle_2", "poke"});
    // Drops only the creature's reference; the box itself stays on the object. The stag must then
    // run without a collider to test taps against.
    blind->collider.reset();
    blind->idle_2_percent = 100;
    RunFrames(1);
    ASSERT_TRUE(RunUntil([&] { return blind->GetComponent<Animator>()->GetCurrentStateName() == "idle_2"; }, 9 * 30));
}

// ---- tiling engine ----

class TilingTest : public DecorTest {
protected:
    // Builds an engine with the given map, palette and view, and runs the frame in which it lays
    // the map, so the caller can inspect the cells and shown tiles at once.
    TillingEngine* Engine(Vector2 mapSize, std::vector<TileSprite> palette, Vector2 view, Vector2 at) {
        // The engine gets its container and tile by template name, so both names must be
        // registered before its first frame.
        Templates::Register("Test/TileContainer", [] { return GameObject::Create("TileContainer"); });
        Templates::Register("Test/Tile", [] {
            GameObject* go = GameObject::Create("Tile");
            go->AddComponent<SpriteRenderer>();
            return go;
        });
        GameObject* go = GameObject::Create("TillingEngine");
        auto* e = go->AddComponent<TillingEngine>();
        e->TileSprites = std::move(palette);
        e->MapSize = mapSize;
        e->DefaultImage = "default";
        e->TileContainerPrefab = "Test/TileContainer";
        e->TilePrefab = "Test/Tile";
        e->ViewPortSize = view;
        e->CurrentPosition = at;
        RunFrames(1);
        return e;
    }
};

TEST_F(TilingTest, FillsAllButTheLastRowAndColumnAlternatingThePalette) {
    // A 4 x 3 map without its last column and row leaves 3 x 2 cells. The alternation runs on
    // across the row end, so after A B A the second row starts with B.
    TillingEngine* e = Engine({4, 3}, {TileSprite("a", "A", Tiles::Grass), TileSprite("b", "B", Tiles::Water)}, {8, 8}, {0, 0});
    // Cells x 0..2, y 0..1 in reading order: A B A / B A B.
    std::string laid;
    // Writes the map as text row by row, with a dot for a cell without an image: "ABA." then
    // "BAB." then "....".
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) laid += e->_map[x][y].TileImage.empty() ? "." : e->_map[x][y].TileImage;
    EXPECT_EQ(laid, "ABA.BAB.....");
    // Only the filled cells are shown, 10.24 apart around the origin.
    EXPECT_EQ(e->_tiles.size(), 6u);
    // With the view unmoved, further frames must neither add tiles nor drop them.
    RunFrames(3);
    EXPECT_EQ(e->_tiles.size(), 6u);
    EXPECT_EQ(e->FindTile(Tiles::Water)->TileImage, "B");
    EXPECT_EQ(e->FindTile(Tiles::Brick), nullptr);
}

TEST_F(TilingTest, ViewPastTheEdgeAndAnEmptyPaletteShowNothingOutside) {
    // A view of 5 x 1 cells around (-10, -10) ends well short of cell (0, 0), so no tile may be
    // made.
    TillingEngine* e = Engine({6, 6}, {}, {5, 1}, {-10, -10});
    EXPECT_TRUE(e->_tiles.empty());
    // An odd view steps through half cells; with no palette the default image shows.
    e->CurrentPosition = {2.5f, 2};
    RunFrames(1);
    ASSERT_FALSE(e->_tiles.empty());
    EXPECT_EQ(e->_tiles[0]->GetComponent<SpriteRenderer>()->sprite, "default");
    // The view reaches half its width of 5 to each side, so the first tile stands 2.5 spacings
    // left of the middle, at -25.6.
    EXPECT_NEAR(e->_tiles[0]->transform()->position().x, -2.5f * TillingEngine::kTileSpacing, 1e-3);
}

// ---- particle path flow ----

class FlowTest : public DecorTest {
protected:
    // Builds a particle system whose child objects, in the order given, are the waypoints of the
    // route.
    ParticlePathFlow* Flow(std::vector<Vector3> points, float rate) {
        GameObject* go = GameObject::Create("Flow");
        // Inactive until the waypoints and settings are in place: the flow measures its route on
        // waking, and a test reads TotalDistance before any frame has run.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Well above the number of births expected in these tests, so this limit never decides a
        // count.
        ps->maxParticles = 100;
        ps->startLifetime = 2;
        for (Vector3 p : points) GameObject::Create("p", go->transform())->transform()->localPosition = p;
        auto* f = go->AddComponent<ParticlePathFlow>();
        f->emissionRate = rate;
        // No sideways spread, so particles on a level route can be checked to stay at y 0.
        f->pathWidth = 0;
        go->SetActive(true);
        return f;
    }
};

TEST_F(FlowTest, ParticlesTravelTheRouteInTheirLifetimeAtMostOneBirthAFrame) {
    // A rate of 100 a second would be more than three births in each of the 30 frames a second, so
    // the limit of one a frame decides.
    ParticlePathFlow* f = Flow({{0, 0, 0}, {4, 0, 0}}, 100);
    EXPECT_FLOAT_EQ(f->TotalDistance, 4);
    RunFrames(30);
    auto* ps = f->GetComponent<ParticleSystem>();
    // 100 a second asked for, one a frame given.
    EXPECT_LE(ps->particleCount(), 31);
    // Thirty frames are half of the two-second lifetime, so no particle has died yet and the count
    // equals the births.
    EXPECT_GE(ps->particleCount(), 28);
    // The oldest is about a second into its two: half way along.
    float furthest = 0;
    for (const auto& p : ps->particles()) {
        furthest = std::max(furthest, p.position.x);
        EXPECT_NEAR(p.position.y, 0, 1e-3);
    }
    // One second of two along a route of 4 is 2. A particle moves about 0.067 a frame, so the
    // tolerance allows for three frames.
    EXPECT_NEAR(furthest, 2.0f, 0.2f);
    // Straight segments with two points ease but stay on the line.
    EXPECT_NEAR(f->GetRoutePosition(2).y, 0, 1e-5);
    // At the full length of the route nothing lies ahead, so the direction is zero.
    EXPECT_EQ(f->GetRoutePoint(4).direction, Vector3(0, 0, 0));
}

TEST_F(FlowTest, NoRateOrCoincidentWaypointsDrawNothing) {
    ParticlePathFlow* still = Flow({{0, 0, 0}, {4, 0, 0}}, 0);
    // Three waypoints on one spot make a route of length zero, which has no direction to send
    // particles in.
    ParticlePathFlow* point = Flow({{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, 25);
    RunFrames(20);
    EXPECT_EQ(still->GetComponent<ParticleSystem>()->particleCount(), 0);
    EXPECT_EQ(point->GetComponent<ParticleSystem>()->particleCount(), 0);
}

// ---- overlays ----

TEST_F(DecorTest, FrameRateReadsAndColoursByItsThresholds) {
    struct Case {
        float fps, scale;
        const char* text;
        Color color;
    };
    // One rate for each colour: green at 30, yellow at 18, red at 12. The last case has good
    // frames but a time scale of 0, which reads as no frames at all.
    const Case cases[] = {{30, 1, "30.00 FPS", Color(0, 1, 0, 1)},
                          {18, 1, "18.00 FPS", Color(1, 0.92156863f, 0.015686275f, 1)},
                          {12, 1, "12.00 FPS", Color(1, 0, 0, 1)},
                          {30, 0, "0.00 FPS", Color(1, 0, 0, 1)}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("FPS");
        auto* text = go->AddComponent<TextMesh>();
        auto* d = go->AddComponent<FPSDisplay>();
        RunFrames(1);
        // Driven by hand from here.
        d->SetEnabled(false);
        // The frame that has just run left its own sample; clearing the sums makes the average
        // come from the steps below alone.
        d->accum = 0;
        d->frames = 0;
        d->timeleft = d->updateInterval;
        d->Step(0, 1);   // a frame that took no time changes nothing
        // The text stays empty until updateInterval has run out. Forty steps cover 1.33 s at 30
        // frames a second and 3.33 s at 12.
        for (int i = 0; i < 40 && text->text.empty(); ++i) d->Step(1 / c.fps, c.scale);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->color, c.color) << c.text;
        Destroy(go);
    }
    // Empties the log, so the message looked for can only come from the object without a text.
    Debug::ClearLines();
    GameObject::Create("Bare")->AddComponent<FPSDisplay>();
    RunFrames(3);
    EXPECT_TRUE(Debug::Contains("FPSDisplay needs a TextMesh component!"));
}

TEST_F(DecorTest, MemorySizesFormatAndSnapshotsListOnlyWhatIsNew) {
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(0), "0 B");
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(1023), "1023 B");
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(1024), "1 KB");
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(1536), "1.5 KB");
    // One byte short of a megabyte is 1023.999 KB. The unit is chosen before the rounding, so it
    // reads 1024 KB and not 1 MB.
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(1048575), "1024 KB");
    // 3 << 30 is 3221225472, too large for a signed 32-bit int, hence the unsigned literal.
    EXPECT_EQ(MemoryProfiler::FormatBytesSize(3u << 30), "3 GB");

    ProfilerResourcesGroup<GameObjectResources> g;
    // Taken while the camera and the input object already exist, so the filtered list below leaves
    // them out and holds the newcomer alone, its name trimmed of spaces.
    g.CreateResourcesSnapshot();
    GameObject::Create("  Newcomer  ");
    RunFrames(1);
    g.FilterSnapshotResources(true);
    g.UpdateProfilerInfo();
    ASSERT_EQ(g.ResourcesInfo().size(), 1u);
    EXPECT_EQ(g.ResourcesInfo()[0].first, "Newcomer");
    EXPECT_GT(g.NumResources(), 1);
    g.ClearResourcesSnapshot();
    // With the snapshot gone and the filter off, the list has to match the full count again.
    g.FilterSnapshotResources(false);
    RunFrames(1);
    g.UpdateProfilerInfo();
    EXPECT_EQ(g.ResourcesInfo().size(), static_cast<size_t>(g.NumResources()));
}

TEST_F(DecorTest, OverlaysShowInAHeadlessScreenshotOnlyWhenSwitchedOn) {
    DebugOverlays::Create(false);
    RunFrames(40);
    // A flat picture packs into a small PNG and text does not, so the file size shows whether the
    // overlays were drawn without comparing pixels.
    auto shot = [&](const char* name) {
        std::filesystem::path p = dataDir / name;
        EXPECT_TRUE(Graphics::SaveScreenshot(p.string()));
        return std::filesystem::file_size(p);
    };
    auto plain = shot("off.png");
    DebugGui::SetVisible(true);
    RunFrames(20);
    auto withOverlays = shot("on.png");
    // The windows add detail (text, frames) to an otherwise flat picture.
    EXPECT_GT(withOverlays, plain + 500);
    FPSDisplay* fps = Engine::FindObjectOfType<FPSDisplay>();
    ASSERT_NE(fps, nullptr);
    // Each step counts as 1/30 s whatever the machine's speed, so the reading is exact.
    EXPECT_EQ(fps->fpsText->text, "30.00 FPS");
}

// ---- testers' windows ----

TEST_F(DecorTest, DeveloperWindowsAreAbsentWithoutTheDeveloperOption) {
    // Set-up has registered the game's content but not called RegisterDeveloperTemplates, which
    // the tests below do for themselves.
    UIManager* ui = UIManager::Instance();
    EXPECT_FALSE(ui->HasTemplateFor("UnlockLevel"));
    EXPECT_FALSE(ui->HasTemplateFor("InputTestTarvel"));
}

TEST_F(DecorTest, UnlockPadMarksTheLevelsPassedOverAndClosesOnce) {
    GlobalVars::developerMode = true;
    RegisterDeveloperTemplates();
    UserData* ud = UserData::Instance();
    // From level 5 to level 8 the pad passes over levels 6 and 7, which are entries 5 and 6 of the
    // zero-based arrays checked below.
    ud->lastLevelUnlocked(5);
    // Entry 6 is level 7; its 90000 beats the 50000 that the pad gives to a level passed over.
    ud->SetLevelScore(false, ud->LEVELS_STAGE, 6, 90000);
    auto* pad = dynamic_cast<UnlockLevel*>(UIManager::Instance()->CreateWindowByName("UnlockLevel"));
    ASSERT_NE(pad, nullptr);
    int defaults = 0;
    pad->OnDefaultButton.Add([&] { ++defaults; });
    // Goes empty when the window is destroyed, where the plain pointer would dangle; the last
    // check on this pad relies on it.
    Ref<UnlockLevel> padRef(pad);
    RunFrames(20);
    EXPECT_EQ(pad->levelText->text, "|");
    // A leading zero is ignored, and the bare cursor stays until a real digit comes.
    pad->EnterNumber(0);
    EXPECT_EQ(pad->levelText->text, "|");
    pad->EnterNumber(8);
    EXPECT_EQ(pad->levelText->text, "8");
    pad->defaultButton->OnPress.Invoke();
    // Long enough for the window to close and be destroyed, so pad must not be used after this.
    RunFrames(30);
    EXPECT_EQ(ud->lastLevelUnlocked(), 8);
    EXPECT_EQ(ud->chapterRewardLastLevel, 8);
    EXPECT_EQ(ud->levelStars[5], 3);
    EXPECT_EQ(ud->levelStars[6], 3);
    EXPECT_EQ(ud->levelScore[5], 50000);
    EXPECT_EQ(ud->levelScore[6], 90000);   // a better score stays
    EXPECT_EQ(ud->levelStars[4], 0);       // the furthest level before keeps its own
    // Level 8 is now open but not won, so it gets no stars.
    EXPECT_EQ(ud->levelStars[7], 0);
    EXPECT_EQ(defaults, 1);
    EXPECT_FALSE(padRef);

    // Far too many digits stay above the last level and change nothing.
    auto* again = dynamic_cast<UnlockLevel*>(UIManager::Instance()->CreateWindowByName("UnlockLevel"));
    RunFrames(20);
    // Twelve nines are far beyond a 32-bit int, whose largest value is 2147483647, so the entry
    // also tries a number that would overflow one.
    for (int i = 0; i < 12; ++i) again->EnterNumber(9);
    again->UnlockLevels();
    RunFrames(30);
    EXPECT_EQ(ud->lastLevelUnlocked(), 8);
}

TEST_F(DecorTest, RestorePadStoresOnlyAConfirmedIdentifier) {
    GlobalVars::developerMode = true;
    RegisterDeveloperTemplates();
    auto* pad = dynamic_cast<InputTestTarvel*>(UIManager::Instance()->CreateWindowByName("InputTestTarvel"));
    ASSERT_NE(pad, nullptr);
    RunFrames(20);
    pad->EnterNumber("1");
    pad->EnterNumber("2");
    // This pad keeps its leading 0 and appends each digit to it, unlike the level pad, which
    // starts from a bare cursor.
    EXPECT_EQ(pad->tarvelText->text, "012");
    // The server choice is stored at once, without waiting for the identifier to be set.
    pad->SetTestSetver();
    EXPECT_EQ(PlayerPrefs::GetString(InputTestTarvel::kServerKey), "true");
    // Clears the typed digits first, so the call after it has no identifier to store and both keys
    // must stay empty.
    pad->ClearTarvel();
    pad->SetTarvel();
    EXPECT_EQ(PlayerPrefs::GetString(InputTestTarvel::kTarvelKey), "");
    EXPECT_EQ(PlayerPrefs::GetString(InputTestTarvel::kDataKey), "");
}
