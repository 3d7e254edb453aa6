// The board's frame as drawn: it fits the cells a level uses, and no background piece is drawn
// outside it, in every window shape.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "TurnFixture.h"
#include "board/level/Board.h"
#include "board/look/BoardVisuals.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "ui/DrawnItems.h"
#include <cstdlib>
#include "app/startup/LevelManager.h"
#include "app/text/Locale.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "engine/render/TextMesh.h"

namespace {
// Compares boxes taken from the last drawn frame, so a frame has to run between a change and its
// measurement.
class BoardFrameTest : public TurnFixture {
protected:
    // The drawn box of everything under one object.
    static bool Box(const GameObject* go, drawn::Box& out) {
        // Returns false and leaves the output untouched when nothing visible is drawn under the
        // object, so callers must test the result before using the box.
        bool any = false;
        for (const DrawItem& d : Graphics::LastDrawList()) {
            // Sprites with an alpha below 0.05 are as good as invisible and must not enlarge the
            // box.
            if (d.kind != DrawKind::Sprite || d.color.a < 0.05f || !drawn::Under(d, go)) continue;
            drawn::Box b = drawn::BoxOf(d);
            // The first sprite sets the box. Starting from a default box instead could stretch the
            // result to a point where nothing is drawn.
            if (!any) out = b;
            out.left = std::min(out.left, b.left);
            out.right = std::max(out.right, b.right);
            out.bottom = std::min(out.bottom, b.bottom);
            out.top = std::max(out.top, b.top);
            any = true;
        }
        return any;
    }
};

TEST_F(BoardFrameTest, TheFrameFitsTheCellsTheLevelUses) {
    struct Case {
        const char* name;
        TurnLevel level;
        int holes;   // background pieces inside the used box (cells of slot code 0)
    };
    // A 6 by 6 board with its corner cell and a middle cell left out (slot code 0).
    TurnLevel holed;
    // The 18 codes describe the first three rows of six. The zeros are entries 0 and 14, which are
    // cell (0,0) and, as 14 = 2 * 6 + 2, cell (2,2): the two holes expected below.
    holed.rows = holed.cols = 6;
    holed.slots = "0 18 18 18 18 18  18 18 18 18 18 18  18 18 0 18 18 18";
    auto plain = [](int rows, int cols) {
        TurnLevel l;
        l.rows = rows;
        l.cols = cols;
        return l;
    };
    const Case cases[] = {
        {"4 by 4", plain(4, 4), 0},
        {"6 by 6", plain(6, 6), 0},
        {"8 by 8", plain(8, 8), 0},
        {"5 by 7", plain(5, 7), 0},
        {"6 by 6 with holes", holed, 2},
    };
    // Portrait, wide landscape and a squarer landscape, each with all five levels, make 15 scenes.
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
            // The resize and one frame come before the scene is loaded, so the board is built in
            // the new window shape.
            ScriptedPointer::Resize(w, h);
            RunFrames(1);
            // Each level in a scene of its own, as the game loads it.
            auto data = std::make_shared<LevelData>();
            ASSERT_TRUE(data->LoadFromText("frame-test", TurnLevelXml(c.level), false)) << data->loadError;
            // The scene takes its level from this static member, so it must be set before
            // LoadScene.
            LevelManager::currentLevelData = data;
            ConnectGame* g = LoadScene();
            ASSERT_TRUE(g);
            RunFrames(2);
            Board& b = B();
            BoardVisuals* v = g->boardVisuals.get();
            ASSERT_TRUE(v && v->boardFrame);
            drawn::Box frame;
            ASSERT_TRUE(Box(v->boardFrame.get(), frame)) << "no frame is drawn";
            // The cells: every slot's drawn box, together.
            drawn::Box cells;
            bool any = false;
            // Width of the widest slot seen, used as the size of one cell.
            float cell = 0;
            // Cells left out of the level have no slot object and are passed over, so the joined
            // box covers just the cells in use. A slot that exists but is not drawn ends the test,
            // as the box would then be too small.
            for (int r = 0; r < b.Rows(); ++r)
                for (int col = 0; col < b.Cols(); ++col)
                    if (BoardObject* s = b.GetSlotObject(r, col)) {
                        drawn::Box one;
                        ASSERT_TRUE(Box(s->gameObject(), one)) << "slot " << r << "," << col << " is not drawn";
                        cell = std::max(cell, one.right - one.left);
                        if (!any) cells = one;
                        cells.left = std::min(cells.left, one.left);
                        cells.right = std::max(cells.right, one.right);
                        cells.bottom = std::min(cells.bottom, one.bottom);
                        cells.top = std::max(cells.top, one.top);
                        any = true;
                    }
            // Without a single slot the cell box would hold no measurement and the comparisons
            // below would mean nothing.
            ASSERT_TRUE(any);
            // The frame has to contain the cells without standing far off. The limit for each side
            // is 0.9 of a cell: with cells 100 wide, a margin of 89 passes and one of 90 fails. A
            // frame drawn round an extra ring of cells would therefore be caught.
            EXPECT_TRUE(cells.Inside(frame)) << drawn::Describe({cells, frame});
            // The margin round the cells is a frame's, not a ring of cells.
            for (float margin : {cells.left - frame.left, frame.right - cells.right, cells.bottom - frame.bottom,
                                 frame.top - cells.top})
                EXPECT_LT(margin, 0.9f * cell) << drawn::Describe({cells, frame});
            // Background pieces are drawn only inside the frame, where a level leaves a cell out.
            int pieces = 0;
            // The background grid is walked by its own row and column counts, which need not match
            // those of the slots.
            for (int br = 0; br < b.BackRows(); ++br)
                for (int bc = 0; bc < b.BackCols(); ++bc)
                    if (BoardObject* piece = b.GetBackgroundObject(br, bc)) {
                        drawn::Box one;
                        // A background object may exist without being drawn. Such a piece is
                        // neither counted nor checked.
                        if (!Box(piece->gameObject(), one)) continue;
                        ++pieces;
                        EXPECT_TRUE(one.Inside(frame)) << "background piece " << br << "," << bc << " outside the frame";
                    }
            // Both directions matter: a full board must draw no background piece, and the board
            // with holes must draw exactly two.
            EXPECT_EQ(pieces, c.holes);
        }
}
}  // namespace

namespace {
// The prince goal's two icons stand on the goal panel, inside the view, in every window shape.
TEST_F(BoardFrameTest, ThePrinceGoalsIconsStandOnTheGoalPanel) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        TurnLevel l;
        l.rows = l.cols = 6;
        // The heroine (62) and the prince (61) stand in opposite corners, (0,5) and (5,0), so the
        // level has both figures its goal is about.
        l.tiles = "8 8 8 8 8 62   8 8 8 8 8 8   8 8 8 8 8 8   8 8 8 8 8 8   8 8 8 8 8 8   61 8 8 8 8 8";
        l.props = "  <property name=\"TargetPrinceTiles\" value=\"None\"/>\n";
        auto data = std::make_shared<LevelData>();
        ASSERT_TRUE(data->LoadFromText("prince-test", TurnLevelXml(l), false)) << data->loadError;
        LevelManager::currentLevelData = data;
        ConnectGame* g = LoadScene();
        ASSERT_TRUE(g);
        RunFrames(2);
        BoardVisuals* v = g->boardVisuals.get();
        ASSERT_TRUE(v);
        // The panel is found by going two parents up from the first goal icon, so moving the icons
        // to another depth in the hierarchy breaks this lookup.
        GameObject* goals = v->goalIcon[0]->transform()->parent()->parent()->gameObject();
        const auto panel = drawn::Sprites(goals, "Panel");
        // Exactly one panel must be drawn; with two, it would be unclear which one the icons are
        // measured against.
        ASSERT_EQ(panel.size(), 1u);
        int icons = 0;
        // This goal shows its pair of icons in places 0 and 2 of the icon list, not in
        // neighbouring places.
        for (int k : {0, 2}) {
            const auto icon = drawn::Sprites(v->goalIcon[static_cast<size_t>(k)]->gameObject(), "Icon");
            ASSERT_EQ(icon.size(), 1u) << "goal icon " << k;
            ++icons;
            EXPECT_TRUE(icon[0].Inside(panel[0])) << drawn::Describe({icon[0], panel[0]});
            // The panel itself could reach past the side of the window, so being inside it is not
            // enough and the window's width is checked as well.
            EXPECT_TRUE(icon[0].left >= 0 && icon[0].right <= w) << "goal icon " << k << " is off the screen";
        }
        EXPECT_EQ(icons, 2);
    }
}
}  // namespace

namespace {
// A power-up's name and description, as its button shows them, keep inside the view and off the
// moves and score blocks, in every window shape.
TEST_F(BoardFrameTest, APowerUpsTextKeepsInViewAndOffTheCounters) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        // Used both in the failure trace and in the screenshot's file name.
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        TurnLevel l;
        l.rows = l.cols = 6;
        auto data = std::make_shared<LevelData>();
        ASSERT_TRUE(data->LoadFromText("powerup-text-test", TurnLevelXml(l), true)) << data->loadError;
        LevelManager::currentLevelData = data;
        ConnectGame* g = LoadScene();
        ASSERT_TRUE(g);
        BoardVisuals* v = g->boardVisuals.get();
        // A window wider than it is tall uses the landscape menu, which here includes 1024 by 768.
        UIPowerupManager* bar = (w > h ? v->powerupMenuLandscape : v->powerupMenuPortrait).get();
        ASSERT_TRUE(bar);
        std::vector<drawn::Box> counters;
        // Panels are collected from both layouts, and a layout that is not found is skipped, so
        // the test need not know which one the window shape selects.
        for (const char* layout : {"rama/Portrait", "rama/Landscape"})
            if (Transform* t = v->transform()->Find(layout))
                for (const drawn::Box& b : drawn::Sprites(t->gameObject(), "Panel")) counters.push_back(b);
        // With no counters the overlap check would pass without comparing anything.
        ASSERT_FALSE(counters.empty());
        int shown = 0;
        for (auto& ref : bar->uiPowerups) {
            UIPowerup* p = ref.get();
            // Places without a power-up, and buttons that are not active, show no text.
            if (!p || !p->gameObject()->activeInHierarchy()) continue;
            // The text can be asked for on either side of the button, and both must fit.
            for (bool left : {false, true}) {
                SCOPED_TRACE(shape + ", " + p->gameObject()->name + (left ? ", left" : ""));
                g->ShowPowerupText(p, left);
                // The text reaches the draw list only when a frame has run.
                RunFrames(1);
                // Setting HUD_SHOT_DIR saves pictures for inspection and changes no result. The
                // name holds just the window shape, so later power-ups overwrite the picture of
                // earlier ones in the same shape.
                if (const char* dir = std::getenv("HUD_SHOT_DIR"))
                    Graphics::SaveScreenshot(std::string(dir) + "/powerup_text_" + shape + ".png");
                for (const drawn::Box& t : drawn::Texts(bar->gameObject())) {
                    // Other texts under the bar are not part of this rule, so they are skipped by
                    // object name.
                    if (t.object != "Title" && t.object != "Description") continue;
                    ++shown;
                    // Boxes are in window pixels, with 0 at the left and bottom edges.
                    EXPECT_TRUE(t.left >= 0 && t.right <= w && t.bottom >= 0 && t.top <= h) << drawn::Describe({t});
                    for (const drawn::Box& c : counters) EXPECT_FALSE(t.Overlaps(c)) << drawn::Describe({t, c});
                }
            }
        }
        // Guards against passing because no title or description was ever drawn.
        EXPECT_GT(shown, 0);
    }
}
}  // namespace

namespace {
// A score-only level's "Target" line keeps to the goal panel in every window shape.
TEST_F(BoardFrameTest, TheScoreTargetLineKeepsToTheGoalPanel) {
    for (auto [w, h] : {std::pair{720, 1280}, std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ScriptedPointer::Resize(w, h);
        RunFrames(1);
        TurnLevel l;
        l.rows = l.cols = 6;   // the fixture's target is 1000000 points
        auto data = std::make_shared<LevelData>();
        ASSERT_TRUE(data->LoadFromText("target-test", TurnLevelXml(l), false)) << data->loadError;
        LevelManager::currentLevelData = data;
        ConnectGame* g = LoadScene();
        ASSERT_TRUE(g);
        RunFrames(2);
        BoardVisuals* v = g->boardVisuals.get();
        // As with the prince's icons, the panel's owner is two parents above the goal's display
        // object.
        GameObject* goals = v->goalDisplay[0]->transform()->parent()->parent()->gameObject();
        const auto panel = drawn::Sprites(goals, "Panel");
        ASSERT_EQ(panel.size(), 1u);
        const auto texts = drawn::Texts(goals);
        // The number is expected plain, without separators between thousands. This check comes
        // first so that the loop below is known to cover the target line.
        ASSERT_TRUE(drawn::Has(texts, Locale::GetString("LEVEL_TARGET") + " 1000000")) << drawn::Describe(texts);
        // Applies to every text drawn under the goals, so another label that sticks out of the
        // panel fails too.
        for (const drawn::Box& t : texts) EXPECT_TRUE(t.Inside(panel[0])) << drawn::Describe({t, panel[0]});
    }
}
}  // namespace
