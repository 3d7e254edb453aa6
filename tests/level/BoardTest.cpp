/*
 * Checks the board grid and the template registry that spawns pieces onto it, with real engine
 * objects in the game harness. A test sizes the board with Init, makes pieces, enters them into a
 * layer and reads cells, positions and active flags back. The registry tests use the same fixture:
 * templates are registered before the registry is first asked for, and a spawned piece is placed
 * by the board given to SetBoard. Destroyed objects are looked at only after RunFrames(1).
 */
#include <gtest/gtest.h>
#include <cmath>
#include "board/level/Board.h"
#include "board/level/TilePrefabs.h"
#include "common/GameHarness.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace {

// Kind() answers from a plain field, so this one class can play a tile, a blocker or a background
// piece.
class TestPiece : public BoardObject {
public:
    BoardObjectKind kind = BoardObjectKind::NormalTile;
    BoardObjectKind Kind() const override { return kind; }
    void Awake() override { ++awakened; }
    void Colour(TileColors c) { color = c; }
    // Shared by all pieces and kept from test to test, so a test that counts wake-ups must set it
    // to 0 first.
    static inline int awakened = 0;
};

class BoardTest : public GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        GameObject* go = GameObject::Create("Board");
        board = go->AddComponent<Board>();
    }
    // Makes a piece that knows its cell but is not in the grid; the caller still has to enter it
    // into a layer. Only z is given, because the board works out x and y and leaves the depth
    // alone.
    TestPiece* Piece(int row, int col, float z = 0) {
        GameObject* go = GameObject::Create("piece");
        auto* p = go->AddComponent<TestPiece>();
        p->GridPos = {row, col};
        go->transform()->localPosition = Vector3(0, 0, z);
        return p;
    }
    Board* board = nullptr;
};

// The tolerance absorbs float rounding. A failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-4);
    EXPECT_NEAR(v.y, y, 1e-4);
    EXPECT_NEAR(v.z, z, 1e-4);
}

TEST_F(BoardTest, InitSizesTheWindowAndTheBackground) {
    // The window is the row count capped at 8. The background is never smaller than 8 in these
    // cases and can outgrow the board: 9 rows give 10 and 7 columns give 9, while 12 rows stay 12.
    struct Case { int r, c, window, backRows, backCols; };
    for (Case k : {Case{12, 8, 8, 12, 8}, Case{7, 9, 7, 9, 9}, Case{9, 7, 8, 10, 9}, Case{8, 8, 8, 8, 8}, Case{6, 6, 6, 8, 8}}) {
        board->Init(k.r, k.c);
        EXPECT_EQ(board->StartActiveRows(), 0);
        EXPECT_EQ(board->ActiveRows(), k.window) << k.r << "x" << k.c;
        EXPECT_EQ(board->BackRows(), k.backRows) << k.r << "x" << k.c;
        EXPECT_EQ(board->BackCols(), k.backCols) << k.r << "x" << k.c;
    }
}

TEST_F(BoardTest, LocalPositionsCentreTheWindow) {
    board->Init(12, 8);
    // The window is rows 4 to 11, so its middle is 7.5. With cells 1.68 apart, row 4 lies 3.5 *
    // 1.68 = 5.88 up, and row 0 lies 7.5 * 1.68 = 12.6 up.
    board->SetActiveRows(4, 8);
    ExpectNear(board->GetLocalPos(4, 0, 0.6f), -5.88f, 5.88f, 0.6f);
    ExpectNear(board->GetLocalPos(11, 7, 0), 5.88f, -5.88f, 0);
    ExpectNear(board->GetLocalPos(0, 0, 0), -5.88f, 12.6f, 0);   // any row, also outside the window
    // Odd sizes are centred too: the middle column and row sit on the origin.
    board->Init(7, 9);
    ExpectNear(board->GetLocalPos(3, 4, 0), 0, 0, 0);
    // The background has 9 rows here, yet row 3 and not row 4 falls on the origin: GetBackLocalPos
    // takes cells in the board's count.
    ExpectNear(board->GetBackLocalPos(3, 4, 3), 0, 0, 3);
    board->Init(8, 8);
    ExpectNear(board->GetBackLocalPos(0, 0, 3), -5.88f, 5.88f, 3);
}

TEST_F(BoardTest, AccessorsCheckTheirBounds) {
    board->Init(8, 8);
    TestPiece* t = Piece(2, 3);
    board->SetTile(2, 3, t);
    // Writes outside the grid must be dropped; the count of filled cells below would show one that
    // landed elsewhere.
    board->SetTile(-1, 0, t);
    board->SetTile(8, 0, t);
    board->SetSlot(0, 99, t);
    board->SetBackground(9, 9, t);
    EXPECT_EQ(board->TileAt<TestPiece>(2, 3), t);
    EXPECT_EQ(board->TileAt<BoardObject>(GridCoord(2, 3)), t);
    EXPECT_EQ(board->TileObjectAt(-1, 0), nullptr);
    EXPECT_EQ(board->TileObjectAt(8, 0), nullptr);
    EXPECT_EQ(board->SlotObjectAt(0, 99), nullptr);
    EXPECT_EQ(board->GetBackgroundObject(9, 9), nullptr);
    int filled = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) filled += board->GetTileObject(r, c) != nullptr;
    EXPECT_EQ(filled, 1);
    EXPECT_FALSE(board->ValidTilePos(8, 0));
    EXPECT_FALSE(board->ValidTilePos(0, -1));
    EXPECT_TRUE(board->ValidTilePos(GridCoord(7, 7)));

    // An inactive tile is stored but not "at" its cell; a destroyed one reads as none after the frame.
    t->Activate(false);
    // TileObjectAt heeds the active flag and GetTileObject does not, so code that must find hidden
    // tiles needs the second.
    EXPECT_EQ(board->TileObjectAt(2, 3), nullptr);
    EXPECT_EQ(board->GetTileObject(2, 3), t);
    Destroy(t->gameObject());
    RunFrames(1);
    EXPECT_EQ(board->GetTileObject(2, 3), nullptr);
}

TEST_F(BoardTest, IterationRunsFromTheBottomRowUp) {
    board->Init(8, 8);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            board->SetTile(r, c, Piece(r, c));
            // An even sum of row and column picks half of the 64 cells, hence the 32 slots below.
            if ((r + c) % 2 == 0) board->SetSlot(r, c, Piece(r, c));
        }
    std::vector<GridCoord> order;
    board->RunOnAllTiles<BoardObject>([&](BoardObject* o) { order.push_back(o->GridPos); });
    ASSERT_EQ(order.size(), 64u);
    EXPECT_EQ(order.front(), GridCoord(7, 0));
    EXPECT_EQ(order[1], GridCoord(7, 1));
    EXPECT_EQ(order.back(), GridCoord(0, 7));
    order.clear();
    // The flag turns only the columns round: rows still run from 7 to 0.
    board->RunOnAllTiles<BoardObject>([&](BoardObject* o) { order.push_back(o->GridPos); }, true);
    EXPECT_EQ(order.front(), GridCoord(7, 7));
    EXPECT_EQ(order.back(), GridCoord(0, 0));
    int slots = 0;
    board->RunOnAllSlots<BoardObject>([&](BoardObject*) { ++slots; });
    EXPECT_EQ(slots, 32);
    board->RunOnAllTiles<BoardObject>(nullptr);   // nothing happens
}

TEST_F(BoardTest, WindowSwitchesRowsAndScrollMovesEverything) {
    board->Init(12, 8);
    TestPiece* top = Piece(0, 0, 0);
    TestPiece* low = Piece(11, 7, 0);
    TestPiece* slot = Piece(11, 7, 0.6f);
    TestPiece* back = Piece(10, 0, 3);
    board->SetTile(0, 0, top);
    board->SetTile(11, 7, low);
    board->SetSlot(11, 7, slot);
    board->SetBackground(10, 0, back);

    // Row 0 falls outside rows 4 to 11, so its tile is hidden, and pieces are laid out around the
    // middle, 7.5. Background row 10 is 2.5 cells below that: 2.5 * 1.68 = 4.2.
    board->SetActiveRows(4, 8);
    EXPECT_FALSE(top->active);
    EXPECT_FALSE(top->gameObject()->activeSelf());
    EXPECT_TRUE(low->active);
    EXPECT_EQ(board->TileObjectAt(0, 0), nullptr);
    EXPECT_FALSE(board->ValidTilePos(0, 0));
    ExpectNear(low->transform()->localPosition, 5.88f, -5.88f, 0);
    ExpectNear(slot->transform()->localPosition, 5.88f, -5.88f, 0.6f);   // keeps its own depth
    ExpectNear(back->transform()->localPosition, -5.88f, -4.2f, 3);

    board->SetActiveRow(0, true);
    EXPECT_TRUE(top->active);
    // Scroll adds to where the pieces stand and a positive amount moves them down, so the same
    // amount negated brings them back.
    board->Scroll(0.336f);
    ExpectNear(low->transform()->localPosition, 5.88f, -5.88f - 0.336f, 0);
    ExpectNear(back->transform()->localPosition, -5.88f, -4.2f - 0.336f, 3);
    board->Scroll(-0.336f);
    ExpectNear(low->transform()->localPosition, 5.88f, -5.88f, 0);

    // A window asked to run past the grid stays inside it.
    board->SetActiveRows(9, 8);
    // Eight rows from 9 would end at 16, but the grid has 12, so the start is pulled back to 12 -
    // 8 = 4.
    EXPECT_EQ(board->StartActiveRows(), 4);

    // Taken before Clear, which destroys the piece: a Ref can be asked whether its object still
    // exists, while the plain pointer may no longer be used.
    Ref<TestPiece> lowRef(low);
    board->Clear();
    RunFrames(1);
    EXPECT_FALSE(lowRef);
    EXPECT_EQ(board->GetTileObject(11, 7), nullptr);
    EXPECT_EQ(board->Rows(), 12);
}

TEST(GridCoordTest, ComparesByValueAndHashesRowAndColumn) {
    EXPECT_EQ(GridCoord(2, 3), GridCoord(2, 3));
    EXPECT_NE(GridCoord(2, 3), GridCoord(3, 2));
    // Row * 65536 + column, so 2, 3 and 3, 2 hash differently.
    EXPECT_EQ(GridCoord(2, 3).GetHashCode(), 2 * 65536 + 3);
    EXPECT_EQ(std::hash<GridCoord>{}(GridCoord(0, 5)), 5u);
}

// ---- the template registry ----

class TilePrefabsTest : public BoardTest {
protected:
    // Registers factories, not objects. The inner lambda copies kind and color because it can run
    // after reg has returned.
    static void RegisterTemplates() {
        auto reg = [](const std::string& path, BoardObjectKind kind, TileColors color) {
            Templates::Register(path, [kind, color] {
                GameObject* go = GameObject::Create("piece template");
                auto* p = go->AddComponent<TestPiece>();
                p->kind = kind;
                p->Colour(color);
                return go;
            });
        };
        reg("BoardObjects/TestTileRed", BoardObjectKind::NormalTile, TileColors::Red);
        reg("BoardObjects/TestTileBlue", BoardObjectKind::NormalTile, TileColors::Blue);
        reg("BoardObjects/TestBack", BoardObjectKind::BackObject, TileColors::None);
        reg("BoardObjects/TestBlocker", BoardObjectKind::BlockerTile, TileColors::None);
    }
};

TEST_F(TilePrefabsTest, FilesTemplatesByClassAndColourAndSpawnsAtCells) {
    RegisterTemplates();
    TestPiece::awakened = 0;
    TilePrefabs* reg = TilePrefabs::Instance();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->gameObject()->name, "Tile Prefabs");
    EXPECT_EQ(TilePrefabs::Instance(), reg);
    EXPECT_EQ(TestPiece::awakened, 0);   // reading the templates wakes nothing
    EXPECT_EQ(reg->GetBoardObjectPrefab(BoardObjectKind::NormalTile, TileColors::Blue), "BoardObjects/TestTileBlue");
    // A kind without any template gives no log line, while one that lacks only the colour asked
    // for is logged. The silent case comes first, before the other has written its line.
    EXPECT_EQ(reg->GetBoardObjectPrefab(BoardObjectKind::Coach, TileColors::Blue), "");
    EXPECT_FALSE(Debug::Contains("cant find"));
    EXPECT_EQ(reg->GetBoardObjectPrefab(BoardObjectKind::BlockerTile, TileColors::Blue), "");
    EXPECT_TRUE(Debug::Contains("cant find requested prefab for type BlockerTile of color Blue"));

    board->Init(8, 8);
    TilePrefabs::SetBoard(board);
    GameObject* root = GameObject::Create("tiles");
    // A tile that kept its world size under this root would have a localScale of 0.5; the spawned
    // one must have 1.
    root->transform()->localScale = Vector3(2, 2, 2);
    reg->SetTileRoot(root->transform(), Vector2(1, 1));
    BoardObject* spawned = TilePrefabs::SpawnBoardObject(BoardObjectKind::NormalTile, 0, 0, -0.5f, TileColors::Red);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->TileColor(), TileColors::Red);
    EXPECT_EQ(spawned->transform()->parent(), root->transform());
    ExpectNear(spawned->transform()->localPosition, -5.88f, 5.88f, -0.5f);
    EXPECT_EQ(spawned->transform()->localScale.x, 1);
    EXPECT_EQ(TestPiece::awakened, 1);
    EXPECT_EQ(board->GetTileObject(0, 0), nullptr);   // the caller enters it into the grid

    // Background pieces: on a 7 x 9 board the nine background rows start one row above the board.
    board->Init(7, 9);
    GameObject* backRoot = GameObject::Create("back");
    // With that one-row shift, background row 1 is board row 0. The column needs no shift, since
    // board and background are both 9 wide.
    BoardObject* b = TilePrefabs::SpawnBoardBackObject(backRoot->transform(), BoardObjectKind::BackObject, 1, 1, false, false, 3);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform()->parent(), backRoot->transform());
    ExpectNear(b->transform()->localPosition, board->GetLocalPos(0, 1, 3).x, board->GetLocalPos(0, 1, 3).y, 3);

    EXPECT_EQ(TilePrefabs::SpawnBoardObject(BoardObjectKind::Coach, 0, 0, 0, TileColors::None), nullptr);

    // The registry goes with its object, and a new one is made on the next request.
    Destroy(reg->gameObject());
    RunFrames(1);
    // The static board is let go together with the registry, so it has to be set again before more
    // pieces are spawned.
    EXPECT_FALSE(TilePrefabs::board);
    TilePrefabs* again = TilePrefabs::Instance();
    EXPECT_NE(again, nullptr);
    EXPECT_FALSE(again->GetBoardObjectPrefab(BoardObjectKind::NormalTile, TileColors::Red).empty());
}

}  // namespace
