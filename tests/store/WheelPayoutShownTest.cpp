// What the player sees of the daily wheel, read from what each frame draws: the prize on its
// panel over the win's timeline, the day row on every opening and the swipe hint's place.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>
#include "WheelFixture.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "saga/SagaMenu.h"
#include "store/WinMessage.h"
#include "ui/DrawnItems.h"

namespace {
// The highest alpha drawn this frame for a sprite or text of that object name below root.
float PayoutAlpha(const GameObject* root, const std::string& object, DrawKind kind) {
    float a = 0;
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == kind && d.objectName == object && drawn::Under(d, root)) a = std::max(a, d.color.a);
    return a;
}
bool PayoutTextDrawn(const GameObject* root, const std::string& text) {
    for (const drawn::Box& b : drawn::Texts(root))
        if (b.text == text) return true;
    return false;
}
drawn::Box PayoutBoxOf(const GameObject* root, const std::string& object, DrawKind kind) {
    drawn::Box box;
    for (const DrawItem& d : Graphics::LastDrawList())
        if (d.kind == kind && d.objectName == object && drawn::Under(d, root) && d.color.a > 0.02f) box = drawn::BoxOf(d);
    return box;
}
}  // namespace

class WheelPayoutShownTest : public WheelFixture {
protected:
    // The map opened, and the day's wheel it opens over it.
    SpinWheelStage2* OpenWheelOnMap() {
        if (!OpenMap()) return nullptr;
        if (!RunUntil([] { return Top() == "SpinWheelStage2"; }, 300)) return nullptr;
        return Wheel();
    }
    // The day row as drawn: for each of the 12 days, its slot and its number or check mark.
    void ExpectDayRowReadable(SpinWheelStage2* s, int daysChecked, const char* when) {
        SCOPED_TRACE(when);
        GameObject* root = s->gameObject();
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE("day " + std::to_string(i));
            const std::string day = std::to_string(i);
            EXPECT_GE(PayoutAlpha(root, "Slot" + day, DrawKind::Sprite), 0.95f) << "its slot";
            if (i <= daysChecked) {
                EXPECT_GE(PayoutAlpha(root, "Check" + day, DrawKind::Sprite), 0.95f);
                continue;
            }
            // The number and its glowing copy trade places: one of them always reads.
            GameObject* glow = s->gameObject()->FindChild("BarNumbersGlow/Glow" + day);
            const float number = std::max(PayoutAlpha(s->barNumbers.get(), "Number" + day, DrawKind::Text),
                                          glow ? PayoutAlpha(glow, "Number", DrawKind::Text) : 0.f);
            EXPECT_GE(number, 0.4f) << "its number";
            EXPECT_LT(PayoutAlpha(root, "Check" + day, DrawKind::Sprite), 0.05f);
        }
    }
};

// A 15-dust prize on the first day: the panel with the prize, its count and "You won!" shows
// from 1.55 s to the panel's fade-out after 5.2 s, the day's check mark comes at 5.2 s, the
// dust lands on the counter with the burst, and the window closes at 7.2 s.
TEST_F(WheelPayoutShownTest, ThePrizeShowsOnItsPanelForTheWholeCelebration) {
    SpinWheelStage2* s = OpenWheelOnMap();
    ASSERT_TRUE(s);
    RunSeconds(1.5);
    ASSERT_TRUE(s->isFirstDay);
    for (int i = 1; i <= 8; ++i) {
        Slice(s->wheelSpin.get(), i)->powerupName = "magic";
        Slice(s->wheelSpin.get(), i)->caption->text = "15";
    }
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    const double rest = Time::time;
    Ref<SpinWheelStage2> ref(s);
    GameObject* panel = s->winMessage->gameObject();
    const std::string won = "You won!";
    bool sawFullPanel = false, sawCounter = false;
    while (ref && Time::time - rest < 7.1) {
        RunFrames(1);
        ASSERT_TRUE(ref) << "closed early, at " << Time::time - rest << " s";
        const double at = Time::time - rest;
        SCOPED_TRACE("at " + std::to_string(at) + " s");
        const float icon = PayoutAlpha(panel, "Icon", DrawKind::Sprite);
        const float frame = PayoutAlpha(panel, "Panel", DrawKind::Sprite);
        const float count = PayoutAlpha(panel, "Count", DrawKind::Text);
        const float message = PayoutAlpha(panel, "Message", DrawKind::Text);
        if (at < 1.5) {
            EXPECT_LT(std::max({icon, frame, count}), 0.02f) << "nothing before the prize steps";
        } else if (at > 2.2 && at < 5.2) {
            EXPECT_GE(icon, 0.95f);
            EXPECT_GE(count, 0.95f);
            EXPECT_TRUE(PayoutTextDrawn(panel, "15"));
        }
        if (at > 3.3 && at < 5.2) {
            EXPECT_GE(frame, 0.95f) << "the panel behind the prize";
            // The prize sits on its panel, inside the screen, once it has flown in.
            const drawn::Box back = PayoutBoxOf(panel, "Panel", DrawKind::Sprite);
            const drawn::Box img = PayoutBoxOf(panel, "Icon", DrawKind::Sprite);
            const drawn::Box num = PayoutBoxOf(panel, "Count", DrawKind::Text);
            EXPECT_TRUE(img.Inside(back) && num.Inside(back)) << drawn::Describe({back, img, num});
            EXPECT_GE(back.left, 0);
            EXPECT_LE(back.right, Camera::main()->pixelWidth());
            EXPECT_GT(std::min(img.order, num.order), PayoutBoxOf(s->wheelSpin->gameObject(), "Caption", DrawKind::Text).order)
                << "drawn over the slices";
            sawFullPanel = true;
        }
        if (at > 4.5 && at < 5.2) {
            EXPECT_TRUE(PayoutTextDrawn(panel, won)) << message;
        }
        if (at > 6.0) {
            EXPECT_LT(std::max({icon, frame, count, message}), 0.02f) << "the panel has gone";
        }
        const float check = PayoutAlpha(s->gameObject(), "Check1", DrawKind::Sprite);
        if (at < 5.1) {
            EXPECT_LT(check, 0.05f);
        }
        if (at > 5.4) {
            EXPECT_GE(check, 0.95f) << "day 1 checked";
        }
        if (at > 6.6 && UserData::Instance()->fairyDust == 15)
            if (SagaMenu* bar = Engine::FindObjectOfType<SagaMenu>()) sawCounter = sawCounter || PayoutTextDrawn(bar->gameObject(), "15");
    }
    EXPECT_TRUE(sawFullPanel);
    EXPECT_TRUE(sawCounter) << "the map's counter shows the 15 dust";
    ASSERT_TRUE(ref) << "still open at 7.1 s";
    EXPECT_TRUE(RunUntil([ref] { return !ref || Top() != "SpinWheelStage2"; }, 60)) << "closes at 7.2 s";
}

// The day row reads the same on the first opening, after the win and on a reopening the same
// day: a slot for every day, with its number (or its check mark once spun) always legible.
TEST_F(WheelPayoutShownTest, TheDayRowKeepsItsLookOnEveryOpening) {
    SpinWheelStage2* s = OpenWheelOnMap();
    ASSERT_TRUE(s);
    RunSeconds(0.4);
    for (int k = 0; k < 12; ++k) {
        RunSeconds(0.25);
        ExpectDayRowReadable(s, 0, "first opening");
    }
    Fling(s->wheelSpin.get());
    ASSERT_TRUE(RunUntilRest(s));
    Ref<SpinWheelStage2> ref(s);
    RunSeconds(6);
    if (ref) ExpectDayRowReadable(s, 1, "after the win");
    RunSeconds(3);
    if (ref) ref->OnDefaultButtonPressed();
    ASSERT_TRUE(RunUntil([] { return Top() != "SpinWheelStage2"; }, 300));
    RunSeconds(1);

    ASSERT_TRUE(UIManager::Instance()->ShowDailySpin(2, nullptr, nullptr));
    RunFrames(1);
    SpinWheelStage2* again = Wheel();
    ASSERT_TRUE(again);
    RunSeconds(0.4);
    for (int k = 0; k < 12; ++k) {
        RunSeconds(0.25);
        ExpectDayRowReadable(again, 1, "reopened the same day");
    }
}

// The swipe hint, shown while the wheel waits for its spin, sits on the wheel's face: inside
// the rim, clear of the hub, on its own plate.
TEST_F(WheelPayoutShownTest, TheSwipeHintSitsOnTheWheelsFace) {
    SpinWheelStage2* s = OpenWheelOnMap();
    ASSERT_TRUE(s);
    RunSeconds(4);
    GameObject* hint = s->tutorialObject.get();
    ASSERT_TRUE(hint && hint->activeInHierarchy());
    const std::vector<drawn::Box> texts = drawn::Texts(hint);
    ASSERT_TRUE(drawn::Has(texts, "Swipe to spin!")) << drawn::Describe(texts);
    const drawn::Box text = drawn::Union(texts);
    const drawn::Box plate = PayoutBoxOf(hint, "Back", DrawKind::Sprite);
    const drawn::Box rim = PayoutBoxOf(s->gameObject(), "Rim", DrawKind::Sprite);
    const drawn::Box hub = PayoutBoxOf(s->gameObject(), "Hub", DrawKind::Sprite);
    EXPECT_TRUE(text.Inside(plate)) << drawn::Describe({text, plate});
    EXPECT_GT(text.order, plate.order);
    EXPECT_FALSE(plate.Overlaps(hub)) << drawn::Describe({plate, hub});
    // Every corner of the plate lies well inside the rim's circle.
    const float cx = (rim.left + rim.right) / 2, cy = (rim.bottom + rim.top) / 2, r = (rim.right - rim.left) / 2;
    for (float x : {plate.left, plate.right})
        for (float y : {plate.bottom, plate.top})
            EXPECT_LT(std::hypot(x - cx, y - cy), 0.85f * r) << drawn::Describe({plate, rim});
}
