#include "engine/backend/sdl/SdlBackend.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/backend/sdl/SdlDebugGui.h"
#include "engine/backend/sdl/SdlPainter.h"
#include "engine/debug/DebugGui.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextLayout.h"

namespace {
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
    }
}

int MapButton(Uint8 b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// The GL driver behind an OpenGL renderer ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty for
// other renderers.
std::string GlDriverName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool IsSoftwareRasterizer(const std::string& glDriver) {
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glDriver.find(s) != std::string::npos) return true;
    return false;
}

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* w, SDL_Renderer* r) : window_(w), renderer_(r), painter_(std::make_unique<SdlPainter>(r)) {
        SDL_RendererInfo info;
        keepsPicture_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        SdlDebugGui::AttachWindow(w, r);
        start_ = last_ = SDL_GetPerformanceCounter();
        Input::Reset();
        Input::touchSupported = SDL_GetNumTouchDevices() > 0;
        ScriptedPointer::Clear();
        Graphics::ClearLastDrawList();
        UpdateSize();
        Screen::Reset(outW_, outH_);
        SdlPainter* p = painter_.get();
        TextLayout::SetMeasurer([p](const std::string& font, float em, const std::string& line) {
            return p->MeasureLine(font, em, line);
        });
    }

    ~SdlBackend() override {
        TextLayout::SetMeasurer(nullptr);
        SdlDebugGui::DetachWindow();
        painter_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    const char* Name() const override { return "sdl"; }

    void PumpEvents() override {
        Input::BeginFrame(Time::unscaledDeltaTime);
        ScriptedPointer::ApplyNextBatch();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        UpdateSize();
        Screen::SetSize(outW_, outH_);
    }

    double WaitForNextFrame(int targetFrameRate) override {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        if (targetFrameRate > 0) {
            // Frames are due on a fixed schedule, so a late wake-up shortens the next wait
            // instead of slowing the rate; the wait itself sleeps (rounded up to whole ms).
            const Uint64 period = freq / static_cast<Uint64>(targetFrameRate);
            Uint64 now = SDL_GetPerformanceCounter();
            if (due_ == 0 || now > due_ + period) due_ = last_ + period;   // first frame, or fell behind
            while (now < due_) {
                SDL_Delay(static_cast<Uint32>(((due_ - now) * 1000 + freq - 1) / freq));
                now = SDL_GetPerformanceCounter();
            }
            due_ += period;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double real = static_cast<double>(now - last_) / freq;
        last_ = now;
        return real;
    }

    void Render() override {
        const DrawList& list = Graphics::BuildFrame(Screen::width(), Screen::height());
        // A frame that draws what the window already shows is not painted again: the list, the
        // window size and the sprites' looks are the same, and no debug window is drawn on top.
        uint64_t signature = Graphics::Signature(list) ^ (static_cast<uint64_t>(outW_) << 40) ^
                             (static_cast<uint64_t>(outH_) << 20) ^ static_cast<uint64_t>(SpriteLibrary::Revision());
        const bool debugGui = DebugGui::Visible() && DebugGui::HasHandlers();
        if (!debugGui && !stale_ && signature == shown_) return;
        // The software renderer keeps the window's pixels between frames, so only what changed
        // is painted again; the accelerated one's back buffer is gone after each present.
        if (!keepsPicture_ || stale_ || debugGui) painter_->Invalidate();
        if (keepsPicture_) {
            const bool painted = painter_->PaintChanges(list, outW_, outH_);
            if (!painted && !debugGui) {
                shown_ = signature;
                return;
            }
        } else {
            painter_->Paint(list, outW_, outH_);
        }
        SdlDebugGui::DrawToWindow(outW_, outH_, static_cast<float>(Time::unscaledDeltaTime));
        // A debug window drawn over the picture is painted over whole once it is gone.
        if (debugGui) painter_->Invalidate();
        SDL_RenderPresent(renderer_);
        shown_ = signature;
        stale_ = false;
    }

    double RealTime() override { return static_cast<double>(SDL_GetPerformanceCounter() - start_) / SDL_GetPerformanceFrequency(); }
    bool QuitRequested() const override { return quit_; }

private:
    void UpdateSize() {
        SDL_GetWindowSize(window_, &winW_, &winH_);
        if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0) { outW_ = winW_; outH_ = winH_; }
        outW_ = std::max(outW_, 1);
        outH_ = std::max(outH_, 1);
    }

    // Window coordinates (top-left origin) to screen pixels (bottom-left origin).
    Vector2 ToScreen(float x, float y) const {
        float sx = winW_ > 0 ? static_cast<float>(outW_) / winW_ : 1.0f;
        float sy = winH_ > 0 ? static_cast<float>(outH_) / winH_ : 1.0f;
        return {x * sx, outH_ - y * sy};
    }
    Vector2 FingerToScreen(float nx, float ny) const { return {nx * outW_, (1 - ny) * outH_}; }

    int FingerSlot(SDL_FingerID id, bool create) {
        if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
        if (!create) return -1;
        int slot = 0;
        for (;; ++slot) {
            bool used = false;
            for (auto& [k, v] : fingers_) used |= v == slot;
            if (!used) break;
        }
        fingers_[id] = slot;
        return slot;
    }

    void Handle(const SDL_Event& e) {
        // What the debug windows take the game does not see.
        if (SdlDebugGui::ProcessEvent(e)) return;
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            // Only a return after a loss counts: the first focus of a new window is no resume.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_) {
                paused_ = true;
                Engine::SendApplicationPause(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_) {
                paused_ = false;
                Engine::SendApplicationPause(false);
            }
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
            // What the window showed may be gone (uncovered, restored): the next frame repaints.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                stale_ = true;
            break;
        // Mouse events SDL makes up from fingers are skipped: Input reports the first
        // finger as button 0 itself, the same on every backend.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) Input::FeedMouseMove(ToScreen(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID) {
                int b = MapButton(e.button.button);
                if (b >= 0) Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, ToScreen(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                float y = e.wheel.preciseY, x = e.wheel.preciseX;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) { x = -x; y = -y; }
                Input::FeedScroll({x, y});
            }
            break;
        case SDL_FINGERDOWN: Input::FeedTouchDown(FingerSlot(e.tfinger.fingerId, true), FingerToScreen(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) Input::FeedTouchMove(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) Input::FeedTouchUp(slot, FingerToScreen(e.tfinger.x, e.tfinger.y));
            fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat == 0) {
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
            }
            break;
        default: break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlPainter> painter_;
    Uint64 start_ = 0, last_ = 0, due_ = 0;
    int winW_ = 1, winH_ = 1, outW_ = 1, outH_ = 1;
    bool quit_ = false;
    bool stale_ = true;      // the window's picture must be painted anew
    bool keepsPicture_ = false;   // the renderer's target holds the last frame (software)
    uint64_t shown_ = 0;     // signature of the frame the window shows
    bool paused_ = false;
    std::map<SDL_FingerID, int> fingers_;
};
}  // namespace

SDL_Renderer* CreateSdlWindowRenderer(SDL_Window* win) {
    // GLIMRISE_RENDERER=software|accelerated forces one of SDL's renderers. Otherwise the
    // accelerated one is taken unless its driver is itself a software rasterizer, which
    // draws these frames slower than SDL's own software renderer.
    const char* forced = std::getenv("GLIMRISE_RENDERER");
    const std::string force = forced ? forced : "";
    SDL_Renderer* ren = force == "software" ? nullptr : SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    if (ren && force != "accelerated") {
        const std::string driver = GlDriverName(ren);
        if (IsSoftwareRasterizer(driver)) {
            Debug::Log("The accelerated renderer runs on " + driver + "; using SDL's software renderer");
            SDL_DestroyRenderer(ren);
            ren = nullptr;
        }
    }
    if (!ren) {
        // The software renderer draws into the window's surface. On X11 SDL may back that
        // surface with an OpenGL texture, which on a software rasterizer costs more per frame
        // than all the drawing; X's shared memory shows the same pixels for next to nothing.
        // SDL_FRAMEBUFFER_ACCELERATION in the environment still decides.
        if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string(driver) == "x11")
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    }
    return ren;
}

std::unique_ptr<Backend> CreateSdlBackend(const SdlWindowOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<Backend> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Touch and mouse stay apart; Input joins them.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("cannot start video");
    int w = o.width, h = o.height;
    // Keep the default window on the desktop, same shape.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float k = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.9f / h});
        w = static_cast<int>(w * k);
        h = static_cast<int>(h * k);
    }
    SDL_Window* win = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        auto r = fail("cannot open the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return r;
    }
    SDL_Renderer* ren = CreateSdlWindowRenderer(win);
    if (!ren) {
        auto r = fail("cannot make a renderer");
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return r;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(ren, &info) == 0) Debug::Log(std::string("Window renderer: ") + info.name);
    return std::make_unique<SdlBackend>(win, ren);
}
