// What the board draws around its tutorial and under its windows, read from the draw list of
// the first level opened as the game opens it, in the three window shapes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "EndFixture.h"
#include "app/startup/GlobalVars.h"
#include "board/level/Board.h"
#include "board/look/BoardVisuals.h"
#include "board/objects/NormalTile.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialMaskHole.h"
#include "engine/render/Camera.h"
#include "engine/SceneManager.h"
#include "engine/render/Graphics.h"
#include "play/UIPowerupManager.h"
#include "ui/dialogs/LevelFailed.h"
#include "ui/menus/InGameMenu.h"
#include "ui/DrawnItems.h"

namespace {

// The name only goes into traces and failure messages. w and h are handed to
// ScriptedPointer::Resize and also give the view box the drawn items are measured against.
struct BoardShape {
    const char* name;
    int w, h;
};
// A shape with w > h is tapped through the landscape pause button, so 1024x768 counts as landscape
// just as 1280x720 does. Only 720x1280 takes the portrait branch.
const BoardShape kBoardShapes[] = {{"portrait 720x1280", 720, 1280}, {"landscape 1280x720", 1280, 720}, {"4:3 1024x768", 1024, 768}};

// A drawn item with its place in the drawing order.
struct PlacedItem {
    // Position in Graphics::LastDrawList(). A larger index is drawn later and so lies on top: item
    // 12 covers item 7 where they meet. Indices compare only within the same drawn frame.
    size_t index;
    drawn::Box box;
    std::string path;
};

// Walks from the item's transform up to the root and puts each parent's name in front, which gives
// a path like "rama/BoardCenter/...". An item whose source component is gone gets an empty path.
std::string ItemPath(const DrawItem& d) {
    std::string path;
    if (Component* c = d.source.get())
        for (Transform* t = c->transform(); t; t = t->parent()) path = t->gameObject()->name + (path.empty() ? "" : "/") + path;
    return path;
}

// The visible items below root (sprites and texts; particles and lines left out).
std::vector<PlacedItem> ItemsUnder(const GameObject* root) {
    // Reads the list of the last drawn frame, so a change to the scene shows here only after a
    // frame has run. Items at alpha 0.02 or less count as invisible, and UIImage and UIText
    // entries are skipped too.
    std::vector<PlacedItem> out;
    const DrawList& list = Graphics::LastDrawList();
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& d = list[i];
        if ((d.kind == DrawKind::Sprite || d.kind == DrawKind::Text) && d.color.a > 0.02f && drawn::Under(d, root))
            out.push_back({i, drawn::BoxOf(d), ItemPath(d)});
    }
    return out;
}

// Slack widens the outer box on each side: with out.left at 0 and the default slack, in.left may
// be -1 but not -1.5. The dim check passes the view as the inner box, which turns the question
// into "does this item cover the view".
bool BoxWithin(const drawn::Box& in, const drawn::Box& out, float slack = 1.0f) {
    return in.left >= out.left - slack && in.right <= out.right + slack && in.bottom >= out.bottom - slack &&
           in.top <= out.top + slack;
}

// The casts cut off fractions, so 12.9 prints as 12. A miss of less than a pixel can therefore
// show equal numbers in the message.
std::string BoxText(const drawn::Box& b) {
    return "(" + std::to_string(static_cast<int>(b.left)) + "," + std::to_string(static_cast<int>(b.bottom)) + " .. " +
           std::to_string(static_cast<int>(b.right)) + "," + std::to_string(static_cast<int>(b.top)) + ")";
}

class BoardScreensTest : public EndFixture {
protected:
    // Level 1, the first tutorial, opened through the level scene in the window shape.
    ConnectGame* OpenLevel1(const BoardShape& shape) {
        Reboot();
        Boot();
        ScriptedPointer::Resize(shape.w, shape.h);
        RunFrames(2);
        // ASSERT macros need a void function, so this helper can only record a failure and go on.
        // Callers stop the test themselves by asserting the returned game, which is null when no
        // board came up.
        EXPECT_TRUE(LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal));
        SceneManager::LoadScene(GlobalVars::GAME_SCENE);
        ConnectGame* game = WaitForBoard();
        if (game) RunSeconds(1);
        return game;
    }
    static GameObject* Look(ConnectGame* g) {
        BoardVisuals* v = g ? g->boardVisuals.get() : nullptr;
        return v ? v->gameObject() : nullptr;
    }
    static drawn::Box View(const BoardShape& s) {
        // Only right and top are set. Left and bottom keep the defaults of drawn::Box, which must
        // be 0 for this to be the whole window.
        drawn::Box b;
        b.right = static_cast<float>(s.w);
        b.top = static_cast<float>(s.h);
        return b;
    }
};

}  // namespace

TEST_F(BoardScreensTest, TheTutorialBubbleHoldsItsTextInsideTheViewClearOfTheCellsAndTheButtons) {
    for (const BoardShape& shape : kBoardShapes) {
        ConnectGame* game = OpenLevel1(shape);
        ASSERT_TRUE(game) << shape.name;
        Ref<ConnectGame> g(game);
        ASSERT_TRUE(g->tutorialActive) << shape.name;
        // Step 0 is the tutorial as the level opens with it, step 1 the one that follows. Both run
        // on the same board, so their order matters.
        for (int step = 0; step < 2; ++step) {
            SCOPED_TRACE(std::string(shape.name) + ", step " + std::to_string(step));
            if (step == 1) {
                // As the end of the step's turn does it.
                g->SetTutorialVisuals(false);
                g->UpdateTutorialStep();
                // The checks below read the draw list, which holds the new step's bubble only once
                // frames have run after the update.
                RunFrames(3);
            }
            ASSERT_TRUE(g->tutorialText);
            GameObject* bubble = g->tutorialText.get();
            std::vector<PlacedItem> parts = ItemsUnder(bubble);
            // The iterator points into parts, so parts must stay unchanged while back is in use.
            // Its box bounds the text, and its index later decides whether the mask lies below it.
            auto back = std::find_if(parts.begin(), parts.end(), [](const PlacedItem& p) { return p.box.object == "Background"; });
            ASSERT_NE(back, parts.end()) << "no bubble drawn";
            EXPECT_TRUE(BoxWithin(back->box, View(shape))) << "bubble " << BoxText(back->box) << " leaves the view";
            int texts = 0;
            for (const PlacedItem& p : parts) {
                // Whatever is not the background counts as text, so a further sprite added to the
                // bubble would break the count of one below.
                if (p.box.object == "Background") continue;
                ++texts;
                EXPECT_TRUE(BoxWithin(p.box, back->box)) << "'" << p.box.text << "' " << BoxText(p.box) << " runs out of the bubble "
                                                      << BoxText(back->box);
            }
            EXPECT_EQ(texts, 1);

            // Clear of the board's cells and of the buttons of the heads-up display.
            BoardVisuals* v = g->boardVisuals.get();
            ASSERT_TRUE(v);
            std::vector<const GameObject*> clearOf{v->transform()->Find("rama/BoardCenter")->gameObject()};
            // Both pause buttons are listed in every shape. One that draws nothing gives no items
            // and so cannot overlap.
            for (const char* pause : {"UI_PauseLandscape", "UI_PausePortrait"}) clearOf.push_back(v->transform()->Find(pause)->gameObject());
            if (UIPowerupManager* bar = v->CurrentPowerupMenu()) clearOf.push_back(bar->gameObject());
            for (const GameObject* other : clearOf)
                for (const PlacedItem& p : ItemsUnder(other)) {
                    if (p.path.find("TutorialHand") != std::string::npos) continue;   // the pointer shows on the cells
                    EXPECT_FALSE(p.box.Overlaps(back->box)) << p.path << " " << BoxText(p.box) << " under the bubble " << BoxText(back->box);
                }

            // Drawn over the tutorial's dim.
            if (TutorialMask* mask = g->tutorialMask.get()) {
                for (const PlacedItem& p : ItemsUnder(mask->gameObject())) {
                    EXPECT_LT(p.index, back->index) << p.path << " drawn over the bubble";
                }
            }
        }
    }
}

TEST_F(BoardScreensTest, WhileABoardWindowIsUpNothingOfTheBoardDrawsAboveItsDim) {
    enum class Opens { Pause, Complete, Offer, Failed };
    const std::pair<Opens, const char*> windows[] = {
        {Opens::Pause, "pause"}, {Opens::Complete, "level complete"}, {Opens::Offer, "continue offer"}, {Opens::Failed, "level failed"}};
    for (const BoardShape& shape : kBoardShapes)
        for (const auto& [opens, what] : windows) {
            // Each pair of shape and window opens the level anew, 3 * 4 = 12 boards in all, so no
            // window is left over from the case before.
            SCOPED_TRACE(std::string(what) + " in " + shape.name);
            ConnectGame* game = OpenLevel1(shape);
            ASSERT_TRUE(game);
            Ref<ConnectGame> g(game);
            switch (opens) {
                case Opens::Pause: {
                    // The player's tap on the pause button.
                    GameObject* pause = GameObject::Find(shape.w > shape.h ? "UI_PauseLandscape" : "UI_PausePortrait");
                    ASSERT_TRUE(pause);
                    std::vector<PlacedItem> icon = ItemsUnder(pause);
                    ASSERT_FALSE(icon.empty());
                    const drawn::Box& b = icon.front().box;
                    // The tap goes to the middle of the button's first drawn item: a box from 600
                    // to 680 is hit at x = 640. The pause thus opens through input and not by a
                    // direct call.
                    ScriptedPointer::Tap(Vector2((b.left + b.right) / 2, (b.bottom + b.top) / 2));
                    break;
                }
                case Opens::Complete: ui->ShowLevelCompleteDialog(nullptr); break;
                // Only the counter is set. The offer has to come from the game's own reaction to
                // having no moves, while RunUntil below waits for a window.
                case Opens::Offer: g->levelData->loseConditionMoves.moves = 0; break;
                case Opens::Failed: ui->ShowWindow<LevelFailed>(); break;
            }
            ASSERT_TRUE(RunUntil([this] { return ui->HasActiveWindow(); }, 600));
            RunSeconds(2.5);
            UIWindowBase* top = ui->GetCurrentWindow();
            ASSERT_TRUE(top);
            SCOPED_TRACE(top->ClassName());

            // The dim: the first thing of the window (its own dim, or the pause backdrop behind
            // it) that covers the whole view.
            std::vector<PlacedItem> dims = ItemsUnder(top->gameObject());
            // The backdrop is not below the window's own object, so it is looked up by name and
            // its items join the candidates.
            if (GameObject* overlay = GameObject::Find("LoadingOverlay")) {
                std::vector<PlacedItem> backdrop = ItemsUnder(overlay);
                dims.insert(dims.end(), backdrop.begin(), backdrop.end());
            }
            // The list size stands for "not found", as no item can have that index. Otherwise the
            // lowest covering item wins: with full covers at 40 and 95 the dim is 40, and a board
            // item at 60 counts as drawn over it.
            size_t dim = Graphics::LastDrawList().size();
            for (const PlacedItem& p : dims)
                if (BoxWithin(View(shape), p.box, 0.5f)) dim = std::min(dim, p.index);
            ASSERT_LT(dim, Graphics::LastDrawList().size()) << "no dim over the whole view";

            // Bubble and mask are searched as roots of their own when they exist. A part lying
            // below two of these roots would be counted and reported twice.
            std::vector<const GameObject*> board{Look(g.get())};
            if (GameObject* bubble = g->tutorialText.get()) board.push_back(bubble);
            if (TutorialMask* mask = g->tutorialMask.get()) board.push_back(mask->gameObject());
            int drawnBelow = 0;
            std::vector<std::string> over;
            for (const GameObject* part : board)
                for (const PlacedItem& p : ItemsUnder(part)) {
                    if (p.index > dim) over.push_back(p.path + " '" + p.box.text + "' " + BoxText(p.box));
                    ++drawnBelow;
                }
            std::string first;
            // The message names at most the first six items, while the count in front of it covers
            // all of them.
            for (size_t i = 0; i < over.size() && i < 6; ++i) first += "\n  " + over[i];
            EXPECT_TRUE(over.empty()) << over.size() << " things of the board are drawn over the dim:" << first;
            // Without this floor a board that draws nothing at all would pass, since the list of
            // offenders would be empty.
            EXPECT_GT(drawnBelow, 20) << "the board is drawn under the window";
        }
}

TEST_F(BoardScreensTest, TheTutorialMaskTilesTheViewOnWholePixelsAroundItsOpening) {
    for (const BoardShape& shape : kBoardShapes) {
        SCOPED_TRACE(shape.name);
        ConnectGame* game = OpenLevel1(shape);
        ASSERT_TRUE(game);
        Ref<ConnectGame> g(game);
        // The second step opens the dim over the goals.
        g->SetTutorialVisuals(false);
        g->UpdateTutorialStep();
        RunFrames(3);
        TutorialMask* mask = g->tutorialMask.get();
        // The area sum at the end subtracts holes[0] alone, so it holds only for a mask with
        // exactly one hole.
        ASSERT_TRUE(mask && mask->holes.size() == 1u);
        std::vector<drawn::Box> pieces;
        for (const PlacedItem& p : ItemsUnder(mask->gameObject()))
            if (p.box.object == "DimPiece") pieces.push_back(p.box);
        // An opening clear of the view's edges cannot be surrounded by fewer than four rectangles.
        ASSERT_GE(pieces.size(), 4u);
        float area = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const drawn::Box& a = pieces[i];
            for (float edge : {a.left, a.right, a.bottom, a.top})
                EXPECT_NEAR(edge, std::round(edge), 0.01f) << "a piece's edge off the pixel grid " << BoxText(a);
            // Starting at i + 1 compares each pair once. Two pieces overlap only if both w and h
            // are positive: pieces spanning 0..100 and 100..200 share an edge, give w = 0 and
            // pass.
            for (size_t j = i + 1; j < pieces.size(); ++j) {
                const drawn::Box& b = pieces[j];
                float w = std::min(a.right, b.right) - std::max(a.left, b.left);
                float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
                EXPECT_FALSE(w > 0.01f && h > 0.01f) << "pieces overlap: " << BoxText(a) << " " << BoxText(b);
            }
            area += (a.right - a.left) * (a.top - a.bottom);
        }
        // Together they cover the view but for the opening.
        Vector2 lo, hi;
        ASSERT_TRUE(mask->holes[0]->Opening(lo, hi));
        Camera* cam = Camera::main();
        // The opening's corners are put through the camera so that its area is in the same screen
        // units as the pieces. The absolute differences below make the order of the corners
        // irrelevant.
        Vector3 a = cam->WorldToScreenPoint(Vector3(lo.x, lo.y, 0)), b = cam->WorldToScreenPoint(Vector3(hi.x, hi.y, 0));
        float ow = std::fabs(b.x - a.x), oh = std::fabs(b.y - a.y);
        // The tolerance lets each side of the opening move by one pixel, as the pieces end on
        // whole pixels and the opening need not. For a 100 x 50 opening that is 102 * 52 - 5000 =
        // 304, the same as 2 * (100 + 50) + 4.
        EXPECT_NEAR(area + ow * oh, static_cast<float>(shape.w) * static_cast<float>(shape.h), 2 * (ow + oh) + 4);
    }
}

// A tile the refill brings in comes from behind the top edge of the cells: nothing of it is
// drawn above that edge, over the frame, while it falls into its cell.
TEST_F(BoardScreensTest, ARefillTileIsNotDrawnOverTheFramesTopEdge) {
    for (const BoardShape& shape : kBoardShapes) {
        SCOPED_TRACE(shape.name);
        ConnectGame* game = OpenLevel1(shape);
        ASSERT_TRUE(game);
        Ref<ConnectGame> g(game);
        Board* b = g->board.get();
        ASSERT_TRUE(b);
        const int top = b->StartActiveRows();
        int col = -1;
        for (int c = 0; c < b->Cols() && col < 0; ++c)
            if (b->TileAt<NormalTile>(top, c)) col = c;
        ASSERT_GE(col, 0) << "a plain tile in the top row";
        BaseTile* gone = b->TileAt(top, col);
        // The cell is emptied before the tile's object is destroyed, so the board keeps no pointer
        // to it. The refill must then put a new tile into this same cell, which is where fresh is
        // read from.
        b->SetTile(top, col, nullptr);
        Destroy(gone->gameObject());
        g->SpawnNewTiles();
        Ref<BaseTile> fresh(b->TileAt(top, col));
        ASSERT_TRUE(fresh);

        // The cells' top edge on the screen.
        Transform* cells = fresh->transform()->parent();
        ASSERT_TRUE(cells);
        Vector3 edgeLocal = b->GetLocalPos(top, col, 0);
        // The position is the cell's centre in the space of the tiles' parent, so half a tile up
        // gives the edge, and the parent's transform takes it to the world.
        edgeLocal.y += Board::TileSize / 2;
        const float edge = Camera::main()->WorldToScreenPoint(cells->TransformPoint(edgeLocal)).y;

        bool startedAbove = false, seenInside = false;
        // Ends when the tile comes to rest, is gone, or after 120 frames. The asserts after the
        // loop tell these apart.
        for (int frame = 0; frame < 120 && fresh && fresh->State() != BaseTile::STATE_ACTIVE; ++frame) {
            // The level rests between moves: its falling pass is run here, once a frame.
            g->UpdateTilePhysics();
            RunFrames(1);
            if (!fresh) break;
            for (const DrawItem& d : Graphics::LastDrawList()) {
                if (d.kind != DrawKind::Sprite || d.color.a <= 0.02f || !drawn::Under(d, fresh->gameObject())) continue;
                const drawn::Box box = drawn::BoxOf(d);
                // Uses the uncut box on purpose: it proves that the tile really was above the
                // edge, without which the clip check would have nothing to test.
                if (box.top > edge + 1) startedAbove = true;
                // What shows of it: the box cut to the item's clip.
                const float shownTop = d.clip.height > 0 ? std::min(box.top, d.clip.y + d.clip.height) : box.top;
                // A clip height of 0 means no clip. With the edge and the clip's top at 900, a box
                // from 880 to 960 shows 880..900 and passes.
                const float shownBottom = d.clip.height > 0 ? std::max(box.bottom, d.clip.y) : box.bottom;
                // An item wholly above its clip shows nothing: a box from 950 to 1030 under a clip
                // ending at 900 gives top 900 below bottom 950.
                if (shownTop <= shownBottom) continue;
                seenInside = true;
                EXPECT_LE(shownTop, edge + 1) << "frame " << frame << ": '" << box.text << "' shows up to " << shownTop
                                             << " over the cells' top edge at " << edge;
            }
        }
        EXPECT_TRUE(startedAbove) << "the tile starts above its cell";
        EXPECT_TRUE(seenInside) << "the tile is seen coming in";
        ASSERT_TRUE(fresh);
        EXPECT_EQ(fresh->State(), BaseTile::STATE_ACTIVE);
        // One more frame, so that the list shows the tile after it has become active.
        RunFrames(1);
        bool whole = false;
        for (const DrawItem& d : Graphics::LastDrawList())
            if (d.kind == DrawKind::Sprite && drawn::Under(d, fresh->gameObject()) && d.color.a > 0.02f) whole = true;
        EXPECT_TRUE(whole) << "at rest it is drawn";
    }
}
