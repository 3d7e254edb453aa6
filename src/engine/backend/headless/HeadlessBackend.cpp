#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextLayout.h"

HeadlessBackend::HeadlessBackend(int width, int height) {
    // A fresh boot starts from a still pointer, the default screen and fixed text metrics.
    Input::Reset();
    Input::touchSupported = false;
    Screen::Reset(width, height);
    ScriptedPointer::Clear();
    TextLayout::SetMeasurer(nullptr);
    Graphics::ClearLastDrawList();
}

void HeadlessBackend::PumpEvents() {
    Input::BeginFrame(Time::unscaledDeltaTime);
    ScriptedPointer::ApplyNextBatch();
}

void HeadlessBackend::Render() { Graphics::BuildFrame(Screen::width(), Screen::height()); }
