/*
 * Builds the board's debug scenes by hand instead of through play. Each registered scene first
 * settles which level is current, then BuildDemoScene creates an environment object and a board
 * object carrying both Board and BoardDemo. BoardDemo::Start loads that level and, if this works,
 * runs WaitForStableBoard, which steps the tile physics frame by frame until nothing moves.
 */
#include "board/controller/BoardDemo.h"
#include <memory>
#include "app/startup/LevelManager.h"
#include "board/level/LevelData.h"
#include "engine/SceneManager.h"

namespace {

constexpr int kDemoLevel = 289;

// Every slot kind, holes, portals and most tile kinds.
const char* const kKindsLevel = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="8" height="8" tilewidth="64" tileheight="64">
 <properties>
  <property name="LevelTitleString" value="Level 1"/>
  <property name="BoardVisuals" value="Gold"/>
  <property name="NumMoves" value="20"/>
  <property name="TargetScore" value="1000"/>
  <property name="TileSpawnRule" value="O.R.P.G.B|O.R.P.G.B|O.R.P.G.B|O.R.P.G.B|O.R.P.G.B|O.R.P.G.B|O.R.P.G.B|O.R.P.G.B"/>
 </properties>
 <layer name="Slots" width="8" height="8"><data encoding="csv">
72,72,18,18,18,18,72,72,
18,19,19,30,30,31,33,18,
18,18,0,18,18,0,18,18,
34,35,36,66,67,68,90,90,
18,18,18,18,18,18,18,18,
18,19,18,0,0,18,19,18,
18,18,18,18,18,18,18,18,
18,18,18,18,18,18,18,18
</data></layer>
 <layer name="Tiles" width="8" height="8"><data encoding="csv">
1,3,4,5,6,3,3,1,
8,8,8,8,8,8,8,8,
79,60,0,61,62,0,73,81,
8,8,8,8,8,8,8,8,
11,10,28,20,22,24,7,76,
80,8,74,0,0,77,8,82,
8,63,8,85,86,87,8,8,
3,8,8,5,8,8,8,8
</data></layer>
 <layer name="Specials" width="8" height="8"><data encoding="csv">
0,0,0,0,0,0,0,0,
25,0,26,0,27,0,0,0,
0,0,0,0,0,0,0,0,
14,0,15,0,16,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
0,0,0,0,0,0,0,0,
29,0,0,29,0,0,0,0
</data></layer>
</map>
)";

// A null level leaves LevelManager's current level as it is, so a caller that passes null has to
// select one beforehand.
void BuildDemoScene(std::shared_ptr<LevelData> level) {
    if (level) LevelManager::currentLevelData = std::move(level);
    GameObject* env = GameObject::Create("Environment");
    GameObject* go = GameObject::Create("Board");
    go->AddComponent<Board>();
    auto* demo = go->AddComponent<BoardDemo>();
    demo->environmentContainer = Ref<Transform>(env->transform());
    demo->defaultLevelIndex = kDemoLevel;
}

}  // namespace

void BoardDemo::Start() {
    BaseBoard::Start();
    // After a failed load isLoading is not cleared here and no settling starts.
    if (!LoadLevel()) return;
    isLoading = false;
    StartRoutine(WaitForStableBoard(), "WaitForStableBoard");
}

// Settles in two phases: heavy tiles come to rest first, then their physics is reset and ordinary
// tiles fall while new ones spawn. During scrolling the steps are skipped but the frames are still
// waited for.
Routine BoardDemo::WaitForStableBoard() {
    // A second call during a running wait ends at once, so the physics is not stepped twice in a
    // frame.
    if (waiting_) co_return;
    waiting_ = true;
    if (!scrolling) UpdateHeavyTilePhysics();
    co_await EndOfFrame();
    while (!IsHeavyBoardStable()) {
        if (!scrolling) UpdateHeavyTilePhysics();
        co_await EndOfFrame();
    }
    ResetHeavyTilePhysics();
    if (!scrolling) {
        UpdateTilePhysics();
        SpawnNewTiles();
    }
    // One step and one frame come before the first check, so stability is judged after the tiles
    // had a chance to move.
    co_await EndOfFrame();
    while (!IsBoardStable()) {
        if (!scrolling) {
            UpdateTilePhysics();
            SpawnNewTiles();
        }
        co_await EndOfFrame();
    }
    waiting_ = false;
}

void BoardDemo::RegisterScenes() {
    SceneManager::Register("board-demo", [] {
        LevelManager::SetCurrentLevel(kDemoLevel, LevelManager::LevelTypes::Normal);
        BuildDemoScene(nullptr);
    });
    // The text is parsed when the scene is built, not at registration.
    SceneManager::Register("board-demo-kinds", [] {
        auto level = std::make_shared<LevelData>();
        level->LoadFromText("board-demo-kinds", kKindsLevel, false);
        BuildDemoScene(level);
    });
}
