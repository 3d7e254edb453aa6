// The window repaints only what changed since the frame it shows: the picture must come out
// the same, pixel for pixel, as painting every frame whole.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include "Saga2Fixture.h"
#include "app/startup/LevelManager.h"
#include "engine/Screen.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "store/WheelSpin.h"
#include "engine/render/Graphics.h"

namespace {
// A software target like the window's surface, and a painter kept on it between frames.
struct RepaintTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;   // a hidden window's own surface instead (SDL's dummy video)
    std::unique_ptr<SdlPainter> painter;
    RepaintTarget(int w, int h, bool inWindow = false) {
        if (inWindow) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
            window = SDL_CreateWindow("repaint", 0, 0, w, h, SDL_WINDOW_HIDDEN);
            renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
            surface = window ? SDL_GetWindowSurface(window) : nullptr;
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
            renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        }
        if (renderer && surface) painter = std::make_unique<SdlPainter>(renderer);
    }
    ~RepaintTarget() {
        painter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        } else if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    // A frame painted whole, or by its changes, and shown.
    void Paint(const DrawList& list, int w, int h) {
        painter->Paint(list, w, h);
        SDL_RenderPresent(renderer);
    }
    bool PaintChanges(const DrawList& list, int w, int h) {
        const bool painted = painter->PaintChanges(list, w, h);
        SDL_RenderPresent(renderer);
        return painted;
    }
    // Pixels that differ from the other target's (RGB only).
    int Differing(const RepaintTarget& o) const {
        int n = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(o.surface->pixels) + y * o.surface->pitch);
            for (int x = 0; x < surface->w; ++x) n += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF);
        }
        return n;
    }
};

struct RepaintTally {
    int frames = 0, partial = 0, skipped = 0, worstDiff = 0;
    int overBackdrop = 0;   // frames painted over the still picture kept under what moves
    int worstFrame = -1;
    int layered = 0;   // frames drawn from the layer of moved items
};

class PartialRepaintTest : public Saga2Fixture {
protected:
    // The map of chapter 1 with `lastLevel` open and its tutorials done.
    SagaScreen* OpenTutoredMap(int lastLevel) {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = lastLevel;
        ud->store_tutorial1 = true;
        ud->tsy_tutorial = true;
        PlayerPrefs::SetInt("LastChapterUnlocked", 0);
        PlayerPrefs::SetInt("LastChapterPlayed", 0);
        return OpenMap();
    }
    // Each frame's list painted on one target by changes and on another whole, compared.
    RepaintTally Compare(int frames, const std::function<void(int)>& beforeFrame) {
        const int w = Screen::width(), h = Screen::height();
        RepaintTarget changes(w, h), whole(w, h);
        EXPECT_TRUE(changes.painter && whole.painter);
        RepaintTally t;
        if (!changes.painter || !whole.painter) return t;
        for (int f = 0; f < frames; ++f) {
            if (beforeFrame) beforeFrame(f);
            RunFrames(1);
            const DrawList& list = Graphics::LastDrawList();
            const bool painted = changes.PaintChanges(list, w, h);
            whole.Paint(list, w, h);
            ++t.frames;
            if (changes.painter->LayeredItems() > 0) ++t.layered;
            if (!painted) ++t.skipped;
            else if (changes.painter->RepaintedPixels() < static_cast<double>(w) * h) ++t.partial;
            if (painted && changes.painter->BackdropPixels() > 0) ++t.overBackdrop;
            const int diff = changes.Differing(whole);
            if (diff > t.worstDiff) {
                t.worstDiff = diff;
                t.worstFrame = f;
            }
        }
        return t;
    }
};
}  // namespace

TEST_F(PartialRepaintTest, MapAtRestAndPannedPaintsAsWholeFrames) {
    ASSERT_NE(OpenTutoredMap(5), nullptr);
    RunFrames(120);
    // The map alone: whatever opened by itself (the day's wheel) is closed.
    for (int tries = 0; tries < 5 && !Top().empty(); ++tries) {
        CloseTop();
        RunFrames(60);
    }
    const Vector2 mid{Screen::width() * 0.5f, Screen::height() * 0.5f};
    // At rest, then a slow drag down and back, then let go and settle.
    const RepaintTally t = Compare(150, [&](int f) {
        if (f == 50) ScriptedPointer::Press(mid);
        else if (f > 50 && f < 90) ScriptedPointer::MoveTo({mid.x, mid.y + (f < 70 ? f - 50 : 90 - f) * 6.0f});
        else if (f == 90) ScriptedPointer::Release();
    });
    EXPECT_EQ(t.worstDiff, 0) << "frame " << t.worstFrame;
    EXPECT_GT(t.partial + t.skipped, 10) << "the map's own animation repaints only its part; top window " << Top();
    EXPECT_GT(t.layered, 10) << "the dragged map moves its grounds on as one layer";
}

TEST_F(PartialRepaintTest, BoardAtRestAndWithAChainPaintsAsWholeFrames) {
    LevelManager::SetCurrentLevel(1, LevelManager::LevelTypes::Normal);
    SceneManager::LoadScene("mixedScene");
    RunFrames(200);
    const Vector2 mid{Screen::width() * 0.5f, Screen::height() * 0.45f};
    // A press dragged about over the tiles (a chain or a refused step), then let go.
    const RepaintTally t = Compare(120, [&](int f) {
        if (f == 40) ScriptedPointer::Press(mid);
        else if (f > 40 && f < 90) ScriptedPointer::MoveTo({mid.x + ((f / 10) % 3 - 1) * 60.0f, mid.y});
        else if (f == 90) ScriptedPointer::Release();
    });
    EXPECT_EQ(t.worstDiff, 0) << "frame " << t.worstFrame;
    EXPECT_GT(t.partial + t.skipped, 10);
}

TEST(PartialRepaint, MovedGoneReorderedAndTurnedItemsPaintAsWholeFrames) {
    const int w = 120, h = 90;
    RepaintTarget changes(w, h), whole(w, h);
    ASSERT_TRUE(changes.painter && whole.painter);
    auto quad = [](Vector2 at, Vector2 size, Color c) {
        DrawItem d;
        d.kind = DrawKind::UIImage;
        d.center = at;
        d.size = size;
        d.color = c;
        d.clip = {0, 0, 120, 90};
        return d;
    };
    DrawItem clear;
    clear.kind = DrawKind::Clear;
    clear.color = Color(0.2f, 0.3f, 0.5f, 1);
    clear.clip = {0, 0, 120, 90};
    DrawItem line;
    line.kind = DrawKind::Line;
    line.points = {{10, 10}, {60, 40}, {100, 20}};
    line.startWidth = 6;
    line.endWidth = 2;
    line.color = Color(1, 1, 0, 0.8f);
    line.endColor = Color(1, 0, 1, 0.5f);
    line.clip = {0, 0, 120, 90};
    const DrawList base{clear, quad({30, 30}, {20, 20}, Color(1, 0, 0, 0.7f)),
                        quad({60, 45}, {41.5f, 13.25f}, Color(0, 1, 0, 0.5f)), line,
                        quad({90, 60}, {16, 16}, Color(1, 1, 1, 1))};
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    const std::vector<Step> steps{
        {"unchanged", [](DrawList&) {}},
        {"moved", [](DrawList& l) { l[1].center.x += 7; }},
        {"turned", [](DrawList& l) { l[2].rotation = 30; }},
        {"reordered", [](DrawList& l) { std::swap(l[1], l[2]); }},
        {"gone", [](DrawList& l) { l.erase(l.begin() + 4); }},
        {"line bent", [](DrawList& l) { l[3].points[1].y += 15; }},
        {"clipped", [](DrawList& l) { l[1].clip = {20, 20, 30, 30}; }},
        {"added", [&](DrawList& l) { l.push_back(quad({15, 75}, {12, 9}, Color(0, 0, 0, 0.4f))); }},
        {"faded", [](DrawList& l) { l[2].color.a = 0.2f; }},
        {"back to the start", [&](DrawList& l) { l = base; }},
    };
    DrawList list = base;
    for (const Step& s : steps) {
        s.change(list);
        changes.PaintChanges(list, w, h);
        whole.Paint(list, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << s.what;
        if (std::string(s.what) == "unchanged") {
            EXPECT_FALSE(changes.painter->PaintChanges(list, w, h)) << "nothing to paint";
            whole.painter->Paint(list, w, h);   // the same number of frames on both
        }
    }
    // A lost picture (the window uncovered, resized) is painted whole again.
    changes.painter->Invalidate();
    EXPECT_TRUE(changes.painter->PaintChanges(list, w, h));
    EXPECT_EQ(changes.painter->RepaintedPixels(), static_cast<double>(w) * h);
}

// A map's bottom items dragged as one are moved on from the layer the last frame left; whatever
// changes in it (a look, a fade, a zoom, a lost picture) must show as a whole paint shows it.
TEST(PartialRepaint, DraggedLayerPaintsAsWholeFramesWhateverChangesInIt) {
    const int w = 160, h = 200;
    RepaintTarget changes(w, h), whole(w, h);
    ASSERT_TRUE(changes.painter && whole.painter);
    const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    auto quad = [&](Vector2 at, Vector2 size, Color c, float turn = 0) {
        DrawItem d;
        d.kind = DrawKind::Sprite;
        d.center = at;
        d.size = size;
        d.color = c;
        d.rotation = turn;
        d.clip = screen;
        return d;
    };
    DrawItem clear;
    clear.kind = DrawKind::Clear;
    clear.color = Color(0.1f, 0.4f, 0.2f, 1);
    clear.clip = screen;
    // The ground: a grid of patches, some see-through, some turned, some over the screen's edge.
    DrawList ground{clear};
    for (int i = 0; i < 24; ++i) {
        const float x = -10.0f + (i % 4) * 55, y = -15.0f + (i / 4) * 45;
        ground.push_back(quad({x, y}, {38 + i % 3 * 7.0f, 30}, Color(0.2f + i % 5 * 0.15f, 0.5f, 0.9f - i % 4 * 0.2f, i % 3 ? 0.8f : 1),
                              i % 6 == 5 ? 25.0f : 0));
    }
    // Over it a creature that walks by itself and a bar that stays.
    const DrawList top{quad({80, 100}, {14, 12}, Color(0.9f, 0.6f, 0.3f, 1)), quad({80, 190}, {160, 20}, Color(0, 0, 0, 0.6f)),
                       quad({20, 190}, {12, 12}, Color(1, 1, 1, 1), 45)};
    Vector2 pan{0, 0};
    int frame = 0;
    auto list = [&](const std::function<void(DrawList&)>& change) {
        DrawList l = ground;
        if (change) change(l);
        for (size_t i = 1; i < l.size(); ++i) l[i].center += pan;
        l.insert(l.end(), top.begin(), top.end());
        l[l.size() - 3].center.x += static_cast<float>(frame % 7);
        return l;
    };
    struct Step {
        const char* what;
        Vector2 move;
        std::function<void(DrawList&)> change;
        int layered;   // drawn from the layer: 1 yes, 0 no, -1 either
    };
    const std::vector<Step> steps{
        {"first frame", {0, 0}, nullptr, 0},
        {"dragged up", {0, 8}, nullptr, 1},
        {"dragged on", {0, 8}, nullptr, 1},
        {"dragged aslant", {5, -3}, nullptr, 1},
        {"a patch's look changes", {0, 6}, [](DrawList& l) { l[21].color = Color(1, 0, 0, 1); }, 1},
        {"the patch stays changed", {0, 6}, [](DrawList& l) { l[21].color = Color(1, 0, 0, 1); }, 1},
        {"a patch fades", {0, -6}, [](DrawList& l) { l[19].color.a = 0.3f; }, 1},
        {"no longer faded", {0, -6}, nullptr, 1},
        {"a patch hops by itself", {0, 5}, [&](DrawList& l) { l[10].center.y += static_cast<float>(frame % 2 * 4); }, 1},
        {"it hops on", {0, 5}, [&](DrawList& l) { l[10].center.y += static_cast<float>(frame % 2 * 4); }, 1},
        {"it hops onto the next patch", {0, 5}, [](DrawList& l) { l[10].center.x += 55; }, 1},
        {"zoomed", {0, 4}, [](DrawList& l) { for (DrawItem& d : l) d.size = d.size * 1.1f; }, 0},
        {"at rest", {0, 0}, nullptr, 0},
        {"dragged again", {-4, 0}, nullptr, 1},
        {"held still while a patch hops", {0, 0}, [&](DrawList& l) { l[14].center.y += static_cast<float>(frame % 2 * 4); }, 0},
        {"dragged on", {0, 5}, [&](DrawList& l) { l[14].center.y += static_cast<float>(frame % 2 * 4); }, 1},
        {"by part of a pixel", {0.6f, 7.4f}, nullptr, -1},
        {"by whole pixels again", {0, 3}, nullptr, 1},
        {"far", {0, -100}, nullptr, 1},
    };
    for (const Step& s : steps) {
        ++frame;
        pan += s.move;
        DrawList l = list(s.change);
        changes.PaintChanges(l, w, h);
        whole.Paint(l, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << s.what;
        if (s.layered >= 0) {
            EXPECT_EQ(changes.painter->LayeredItems() > 0, s.layered == 1) << s.what;
        }
    }
    // A lost picture: painted whole, then the drag goes on from a layer made anew.
    changes.painter->Invalidate();
    for (int i = 0; i < 2; ++i) {
        ++frame;
        pan.y += 5;
        DrawList l = list(nullptr);
        changes.painter->PaintChanges(l, w, h);
        whole.painter->Paint(l, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << "after the picture was lost, frame " << i;
        EXPECT_EQ(changes.painter->LayeredItems() > 0, i == 1);
    }
}

TEST_F(PartialRepaintTest, SpinningWheelOverTheMapPaintsAsWholeFrames) {
    ASSERT_NE(OpenTutoredMap(15), nullptr);
    // The day's wheel, opened by the map itself or else from its button.
    RunFrames(60);
    if (!Engine::FindObjectOfType<WheelSpin>()) Windows()->ShowDailySpin(2, nullptr, nullptr);
    RunFrames(60);
    Ref<WheelSpin> wheel(Engine::FindObjectOfType<WheelSpin>());
    ASSERT_TRUE(wheel);
    // Turning steadily over the map's own animation, then slowed to a stop.
    const RepaintTally t = Compare(100, [&](int f) {
        if (!wheel) return;
        wheel->isSpinning = f < 80;
        wheel->setSpinningSpeed(f < 60 ? 600.0f : 30.0f * (80 - f));
    });
    EXPECT_EQ(t.worstDiff, 0) << "frame " << t.worstFrame;
    EXPECT_GT(t.overBackdrop, 50) << "the map and the window under the turning wheel are kept, not drawn again";
}

TEST(PartialRepaint, StillItemsKeptUnderAMoverPaintAsWholeFrames) {
    // Laid out on 120 x 90, drawn three times as large; sizes in the screen's pixels.
    constexpr float k = 3;
    const int w = 360, h = 270;
    RepaintTarget changes(w, h), whole(w, h);
    ASSERT_TRUE(changes.painter && whole.painter);
    auto item = [](DrawKind kind, Vector2 at, Vector2 size, Color c, float rotation = 0) {
        DrawItem d;
        d.kind = kind;
        d.center = at * k;
        d.size = size;
        d.color = c;
        d.rotation = rotation;
        d.clip = {0, 0, 120 * k, 90 * k};
        return d;
    };
    DrawItem clear;
    clear.kind = DrawKind::Clear;
    clear.color = Color(0.1f, 0.2f, 0.4f, 1);
    clear.clip = {0, 0, 120 * k, 90 * k};
    // A still scene of soft and plain pieces, a dim over it, a turning piece, and one over that.
    DrawList base{clear};
    for (int i = 0; i < 10; ++i)
        base.push_back(item(i % 2 ? DrawKind::Particle : DrawKind::UIImage, {12.0f + i * 10, 20.0f + (i % 4) * 15},
                            {18, 14}, Color(0.2f * (i % 5), 1 - 0.1f * i, 0.5f, 0.4f + 0.06f * i), i == 3 ? 25.0f : 0));
    const size_t low = 4;   // a still piece under the dim that will change
    base.push_back(item(DrawKind::UIImage, {60, 45}, {420, 330}, Color(0, 0, 0, 0.45f)));
    const size_t mover = base.size();
    base.push_back(item(DrawKind::Particle, {60, 50}, {120, 90}, Color(1, 0.9f, 0.3f, 0.8f), 10));
    base.push_back(item(DrawKind::UIImage, {70, 55}, {36, 36}, Color(1, 1, 1, 0.6f)));
    struct Step {
        const char* what;
        std::function<void(DrawList&)> change;
    };
    auto turn = [mover](DrawList& l) { l[mover].rotation += 17; };
    const std::vector<Step> steps{
        {"turned", turn},
        {"turned again", turn},
        {"turned over the kept picture", turn},
        {"a piece under it moved", [&](DrawList& l) { turn(l); l[low].center.x += 9 * k; }},
        {"a piece under it faded", [&](DrawList& l) { turn(l); l[low].color.a = 0.1f; }},
        {"a piece under it recoloured", [&](DrawList& l) { turn(l); l[low + 1].color.r = 1; }},
        {"a piece under it gone", [&](DrawList& l) { turn(l); l.erase(l.begin() + static_cast<long>(low)); }},
        {"a piece under it back",
         [&](DrawList& l) { turn(l); l.insert(l.begin() + static_cast<long>(low), base[low]); }},
        {"the dim lifted", [&](DrawList& l) { turn(l); l[mover - 1].color.a = 0.2f; }},
        {"the one over it moved", [&](DrawList& l) { turn(l); l[mover + 1].center.y -= 20 * k; }},
        {"still", [](DrawList&) {}},
        {"turned once more", turn},
        {"the mover gone", [&](DrawList& l) { l.erase(l.begin() + static_cast<long>(mover)); }},
        {"back to the start", [&](DrawList& l) { l = base; }},
    };
    DrawList list = base;
    int kept = 0, keptInWindow = 0;
    // The same on a window's surface, where the kept picture takes the window's pixel format.
    RepaintTarget window(w, h, true);
    for (const Step& s : steps) {
        s.change(list);
        changes.PaintChanges(list, w, h);
        whole.Paint(list, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << s.what;
        kept += changes.painter->BackdropPixels() > 0;
        if (!window.painter) continue;
        window.painter->PaintChanges(list, w, h);
        SDL_RenderPresent(window.renderer);
        EXPECT_EQ(window.Differing(whole), 0) << s.what << ", in a window";
        keptInWindow += window.painter->BackdropPixels() > 0;
    }
    EXPECT_GT(kept, 5) << "the still pieces under the turning one are kept";
    if (window.painter) {
        EXPECT_GT(keptInWindow, 5) << "in a window too";
    }
    // A lost picture is painted whole again, and what is kept under the mover starts over.
    changes.painter->Invalidate();
    list = base;
    for (int i = 0; i < 4; ++i) {
        turn(list);
        changes.PaintChanges(list, w, h);
        whole.Paint(list, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << "after the lost picture, frame " << i;
    }
}

// The painter turns copies itself on the software renderer (no surfaces made each call, only
// the part the clip shows); the pixels must be those of SDL's own turned copy, whatever the
// angle, flip, scale, tint, blending or clip.
TEST(PartialRepaint, OwnTurnedCopiesPaintAsSdlTurnsThem) {
    const int w = 200, h = 160;
    RepaintTarget own(w, h), sdl(w, h);
    ASSERT_TRUE(own.painter && sdl.painter);
    sdl.painter->SetOwnTurnedCopies(false);
    DrawItem clear;
    clear.kind = DrawKind::Clear;
    clear.color = Color(0.3f, 0.2f, 0.1f, 1);
    clear.clip = {0, 0, 200, 160};
    DrawList list{clear};
    // Soft dots (a picture with a falloff, scaled from its own size) and plain quads.
    const float angles[] = {17, -33.5f, 44.9f, 90.2f, 179.99f, 200, -271.3f, 1703.2f, 0.4f, 359.7f};
    for (int i = 0; i < 10; ++i) {
        DrawItem d;
        d.kind = i % 3 == 2 ? DrawKind::UIImage : DrawKind::Particle;
        d.center = {15.0f + i * 18.3f, 30.0f + (i % 4) * 31.7f};
        d.size = {20.0f + i * 7.3f, 14.0f + (i % 5) * 9.1f};
        d.rotation = angles[i];
        d.flipX = i % 4 == 1;
        d.flipY = i % 5 == 3;
        d.color = Color(1 - 0.07f * i, 0.5f + 0.05f * i, 0.9f, i % 2 ? 1.0f : 0.55f);
        if (i == 6) d.additive = Color(0.4f, 0.2f, 0.1f, 1);
        d.clip = i == 4 ? Rect{40, 30, 70, 50} : Rect{0, 0, 200, 160};
        list.push_back(d);
    }
    own.painter->Paint(list, w, h);
    sdl.painter->Paint(list, w, h);
    EXPECT_EQ(own.Differing(sdl), 0) << "painted whole";
    // Painted by changes: the areas' clips cut through the turned copies.
    for (int f = 0; f < 6; ++f) {
        list[1 + f].rotation += 23.7f;
        list[2 + f].center.x += 3.5f;
        own.PaintChanges(list, w, h);
        sdl.PaintChanges(list, w, h);
        EXPECT_EQ(own.Differing(sdl), 0) << "painted by changes, frame " << f;
    }
}

// A piece that changes wholly off the screen under a still dim (a firefly gone past the edge
// of the map) is not taken for what moves: the dim is not drawn again around the mover.
TEST(PartialRepaint, ChangesOffTheScreenLeaveTheKeptPictureUnderTheMover) {
    const int w = 360, h = 270;
    RepaintTarget changes(w, h), whole(w, h);
    ASSERT_TRUE(changes.painter && whole.painter);
    auto item = [](Vector2 at, Vector2 size, Color c, float rotation = 0) {
        DrawItem d;
        d.kind = DrawKind::Particle;
        d.center = at;
        d.size = size;
        d.color = c;
        d.rotation = rotation;
        d.clip = {0, 0, 360, 270};
        return d;
    };
    DrawItem clear;
    clear.kind = DrawKind::Clear;
    clear.color = Color(0.1f, 0.2f, 0.4f, 1);
    clear.clip = {0, 0, 360, 270};
    DrawList list{clear};
    for (int i = 0; i < 10; ++i) list.push_back(item({20.0f + i * 30, 60.0f + (i % 3) * 50}, {40, 30}, Color(1, 0.8f, 0.3f, 0.7f)));
    const size_t offScreen = list.size();
    // Past both the right and the bottom edge (y up: below the screen).
    list.push_back(item({500, -80}, {60, 60}, Color(1, 1, 1, 0.8f)));
    DrawItem dim = item({180, 135}, {420, 330}, Color(0, 0, 0, 0.45f));
    dim.kind = DrawKind::UIImage;
    list.push_back(dim);
    const size_t mover = list.size();
    list.push_back(item({180, 140}, {90, 70}, Color(1, 0.9f, 0.3f, 0.9f), 10));
    double worstBlended = 0;
    for (int f = 0; f < 12; ++f) {
        list[mover].rotation += 17;
        list[offScreen].center.x += 5;
        changes.PaintChanges(list, w, h);
        whole.Paint(list, w, h);
        EXPECT_EQ(changes.Differing(whole), 0) << "frame " << f;
        if (f >= 4) worstBlended = std::max(worstBlended, changes.painter->BlendedPixels());
    }
    EXPECT_LT(worstBlended, 0.5 * w * h) << "only the mover is drawn again, over the kept picture";
}
