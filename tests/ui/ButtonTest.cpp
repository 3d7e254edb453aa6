/*
 * Drives window buttons with a scripted pointer to check presses, slides, scrolling and delayed
 * actions, then checks how labels are shrunk and turned into small capitals. The button tests open
 * a hand-built window through the UI manager and count presses with listeners added to each
 * button. The label tests need no window: they build text objects and call the button and
 * conversion code on them directly. Pointer input takes effect as frames run, so a gesture is
 * followed by a few frames before its result is read.
 */
#include <gtest/gtest.h>
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/SceneManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"
#include "engine/render/UIText.h"
#include "ui/buttons/StylizedButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/widgets/UIScrollView.h"
#include "ui/windows/UIInteractiveWindow.h"
#include "UiFixture.h"

namespace {

// A window with a plain button, an animated one and a button inside a scroll list.
class ButtonTestWindow : public UIInteractiveWindow {
public:
    Ref<UIButton> plain, animated, listed, other;
    Ref<UIScrollView> list;
};

// `at` is relative to the parent and `size` goes to the collider, not the sprite. The starting
// sprite equals upSprite, so a released button looks as it did before the press.
UIButton* MakeButton(GameObject* parent, const char* name, Vector3 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->localPosition = at;
    go->AddComponent<SpriteRenderer>("golden_button");
    go->AddComponent<BoxCollider2D>()->size = size;
    auto* b = go->AddComponent<UIButton>();
    b->downSprite = "green_button";
    b->upSprite = "golden_button";
    return b;
}

GameObject* BuildButtonTestWindow() {
    GameObject* root = GameObject::Create("ButtonTestWindow");
    auto* w = root->AddComponent<ButtonTestWindow>();
    w->slide = false;
    w->plain = MakeButton(root, "Plain", {-3, 3, -1}, {2, 1});
    w->other = MakeButton(root, "Other", {3, 3, -1}, {2, 1});
    w->animated = MakeButton(root, "Animated", {-3, 0, -1}, {2, 1});
    // Apart from name and place, the Animator is all that sets this button apart from Plain, and
    // it brings the delayed action tested below.
    w->animated->gameObject()->AddComponent<Animator>();
    GameObject* listGo = GameObject::Create("List", root->transform());
    listGo->transform()->localPosition = {3, -2, -1};
    listGo->AddComponent<BoxCollider2D>()->size = {4, 4};
    auto* view = listGo->AddComponent<UIScrollView>();
    GameObject* content = GameObject::Create("Content", listGo->transform());
    view->content = content->AddComponent<UIRect>();
    w->list = view;
    // A child of the content, not of the list itself, so that it moves when the list scrolls.
    w->listed = MakeButton(content, "Listed", {0, 0, -0.5f}, {2, 1});
    return root;
}

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // SetUp runs before each test, and the template may still be registered from an earlier
        // one.
        if (!Templates::Exists("UIPrefabs/Dialogs/ButtonTestWindow"))
            Templates::Register("UIPrefabs/Dialogs/ButtonTestWindow", BuildButtonTestWindow);
        window = ui->ShowWindow<ButtonTestWindow>();
        ASSERT_NE(window, nullptr);
        RunFrames(10);
    }
    // Returns an index for Presses. The listener keeps a raw pointer to the count, which stays
    // valid when the vector grows because each int has its own heap allocation. Calling it again
    // on the same button adds a separate count that starts at zero.
    int Count(UIButton* b) {
        auto* n = new int(0);
        counters.emplace_back(n);
        b->OnPress.Add([n] { ++*n; });
        return static_cast<int>(counters.size()) - 1;
    }
    int Presses(int counter) const { return *counters[counter]; }

    ButtonTestWindow* window = nullptr;
    std::vector<std::unique_ptr<int>> counters;
};

TEST_F(ButtonTest, APressAndReleaseOnAPlainButtonGrowsItTintsItAndPressesOnce) {
    UIButton* b = window->plain.get();
    const int presses = Count(b);
    b->transform()->localScale = {2, 1, 1};   // not square: each axis moves by 0.1
    ScriptedPointer::Press(ScreenOf(b));
    RunFrames(3);
    EXPECT_TRUE(b->down);
    // Growth is a fixed 0.1 per axis: 2 becomes 2.1 and 1 becomes 1.1. Scaling in proportion would
    // have given 1.05 for y.
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 2.1f);
    EXPECT_FLOAT_EQ(b->transform()->localScale.y, 1.1f);
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->sprite, "green_button");
    // The name is recorded on the way down, before the release that fires OnPress.
    EXPECT_EQ(ui->LastButtonPressed(), "Plain");
    ScriptedPointer::Release();
    RunFrames(3);
    EXPECT_FALSE(b->down);
    EXPECT_FLOAT_EQ(b->transform()->localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(b->transform()->localScale.y, 1.0f);
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->sprite, "golden_button");
    EXPECT_EQ(Presses(presses), 1);
}

TEST_F(ButtonTest, APressThatSlidesOffItsButtonPressesNothing) {
    const int plain = Count(window->plain.get());
    const int other = Count(window->other.get());
    ScriptedPointer::Press(ScreenOf(window->plain.get()));
    ScriptedPointer::NextFrame();
    ScriptedPointer::MoveTo(ScreenOf(window->plain.get()) + Vector2{0, -150});   // over no button
    ScriptedPointer::NextFrame();
    ScriptedPointer::MoveTo(ScreenOf(window->other.get()));
    ScriptedPointer::NextFrame();
    // The pointer is now over Other, which did not take the press, so the release must fire
    // neither button.
    ScriptedPointer::Release();
    RunFrames(8);
    EXPECT_FALSE(window->plain->down);
    EXPECT_EQ(Presses(plain), 0);
    EXPECT_EQ(Presses(other), 0);
}

TEST_F(ButtonTest, AListButtonCarriedPastTheCancelDistanceDoesNotFire) {
    struct Case {
        float worldShift;
        int presses;
    };
    // The two shifts, in world units, lie on either side of the cancel distance: 0.4 still fires
    // and 0.6 does not.
    for (Case c : {Case{0.4f, 1}, Case{0.6f, 0}}) {
        SCOPED_TRACE(c.worldShift);
        UIButton* b = window->listed.get();
        ASSERT_TRUE(b->canBeScrolled);
        // A fresh count for each case, since the listener of the case before stays on the button.
        const int presses = Count(b);
        ScriptedPointer::Press(ScreenOf(b));
        RunFrames(3);
        ASSERT_TRUE(b->down);
        // The finger drags and the list follows it (in its own units, which the window
        // scales), so the button stays under the finger.
        Vector3 to = camera->WorldToScreenPoint(b->transform()->position() + Vector3{0, c.worldShift, 0});
        ScriptedPointer::MoveTo({to.x, to.y});
        RunFrames(1);
        const float s = window->list->transform()->lossyScale().y;
        // Scroll takes list units, so the world shift is divided by the list's scale: at a scale
        // of 0.5, a shift of 0.4 would need 0.8.
        window->list->Scroll({0, c.worldShift / s});
        RunFrames(2);
        // Released over the button's new place, so only the distance carried can cancel the press,
        // not a miss.
        ScriptedPointer::Release(ScreenOf(b));
        RunFrames(3);
        EXPECT_FALSE(b->down);
        EXPECT_EQ(Presses(presses), c.presses);
        // Puts the list back so that the next case starts from the same place.
        window->list->Scroll({0, -c.worldShift / s});
        RunFrames(2);
    }
}

TEST_F(ButtonTest, AListButtonOutsideTheListsVisibleBoxIsNotHit) {
    UIButton* b = window->listed.get();
    const int presses = Count(b);
    // The list's box is 4 high and reaches 2 above its centre. The button, 1 high, now spans 2.5
    // to 3.5, wholly outside.
    window->list->Scroll({0, 3.0f});   // the button now sits above the list's box
    RunFrames(1);
    Tap(b);
    EXPECT_EQ(Presses(presses), 0);
}

TEST_F(ButtonTest, AnAnimatedButtonRunsItsActionAfterThePressDelayAndIgnoresTapsMeanwhile) {
    UIButton* b = window->animated.get();
    const int presses = Count(b);
    ScriptedPointer::Press(ScreenOf(b));
    RunFrames(3);
    Animator* a = b->GetComponent<Animator>();
    EXPECT_TRUE(a->GetBool("down"));
    EXPECT_FALSE(a->GetBool("up"));
    ScriptedPointer::Release();
    RunFrames(2);   // the release reaches the window
    EXPECT_TRUE(b->pressing);
    EXPECT_TRUE(a->GetBool("up"));
    // The release has been taken but the action waits for the delay, so nothing is counted yet.
    EXPECT_EQ(Presses(presses), 0);
    Tap(b);   // during the delay: ignored
    ASSERT_TRUE(RunUntil([&] { return !b->pressing; }, 30));
    EXPECT_EQ(Presses(presses), 1);
    // More frames, so that a second action started by the ignored tap would show up in the count.
    RunFrames(10);
    EXPECT_EQ(Presses(presses), 1);
}

// --- label fitting and small capitals ---

class LabelTest : public UiFixture {
protected:
    UITextButton* MakeTextButton() {
        GameObject* go = GameObject::Create("TextButton");
        go->AddComponent<SpriteRenderer>("golden_button");   // 4.4 x 1.5
        GameObject* label = GameObject::Create("Text", go->transform());
        auto* t = label->AddComponent<TextMesh>();
        t->characterSize = 0.1f;
        t->fontSize = 40;   // em 0.4 world units
        // Added last, when the child named Text that it looks for already exists.
        return go->AddComponent<UITextButton>();
    }
};

TEST_F(LabelTest, SetTextShrinksALongLabelToTheButtonWithAMarginAndNeverGrowsItBack) {
    UITextButton* b = MakeTextButton();
    ASSERT_TRUE(b->buttonText) << "found as the child named Text";
    const float sw = b->GetComponent<SpriteRenderer>()->WorldSize().x;
    // 37 characters at 0.6 em of 0.4: 8.88 wide, about twice the button.
    b->SetText("A label twice as wide as its button!!");
    // The label gets the button's width divided by 1.2: 4.4 / 1.2 is about 3.67, so 8.88 is scaled
    // by about 0.41.
    EXPECT_NEAR(b->buttonText->WorldSize().x, sw / 1.2f, 1e-3f);
    const Vector3 shrunk = b->buttonText->transform()->localScale;
    EXPECT_FLOAT_EQ(shrunk.z, shrunk.x) << "all three axes";
    b->SetText("OK");
    EXPECT_EQ(b->buttonText->transform()->localScale, shrunk);

    // A new button is needed because the first keeps its shrunken scale. "Go" is about 0.48 wide
    // and fits, so its scale stays 1.
    UITextButton* fresh = MakeTextButton();
    fresh->SetText("Go");
    EXPECT_EQ(fresh->buttonText->transform()->localScale, (Vector3{1, 1, 1}));
}

TEST_F(LabelTest, SmallCapitalsConversion) {
    struct Case {
        const char* text;
        int fontSize;
        const char* expected;
        int expectedSize;
    };
    // The first letter of a word keeps the full size and the rest are drawn at 0.8 of it, so 40
    // gives 32. A leading size tag is removed and becomes the font size. A hyphen starts a new
    // word, but the letter after an apostrophe stays small, and digits are left outside the tags.
    // The accented literal is split because the "c" after it would be read as another hex digit.
    const Case cases[] = {
        {"hELLO wORLD", 40, "H<size=32>ELLO</size> W<size=32>ORLD</size>", 40},
        {"<size=50>word</size>", 40, "W<size=40>ORD</size>", 50},
        {"it's fun", 40, "I<size=32>T</size>'<size=32>S</size> F<size=32>UN</size>", 40},
        {"mary-jane", 40, "M<size=32>ARY</size>-J<size=32>ANE</size>", 40},
        {"LEVEL 12", 30, "L<size=24>EVEL</size> 12", 30},
        {"\xC3\xA9" "cole", 40, "\xC3\x89<size=32>COLE</size>", 40},   // école
        {"OK", 40, "OK", 40},
        // A size tag past any label, however long its number, draws at the largest size.
        {"<size=99999999999999999999>word", 40, "W<size=400>ORD</size>", 500},
        {"<size=501>word", 40, "W<size=400>ORD</size>", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameObject* go = GameObject::Create("Label");
        auto* tm = go->AddComponent<TextMesh>();
        tm->text = c.text;
        tm->fontSize = c.fontSize;
        // The conversion both returns the text and writes it back to the mesh along with the font
        // size, so all three are checked.
        EXPECT_EQ(StylizedButton::ConvertToLowerUppercases(tm), c.expected);
        EXPECT_EQ(tm->text, c.expected);
        EXPECT_EQ(tm->fontSize, c.expectedSize);
    }
    EXPECT_TRUE(Debug::Contains("[StylizedButton] the size tag of \"<size=501>word\" is past 500"));

    GameObject* go = GameObject::Create("Label");
    auto* tm = go->AddComponent<TextMesh>();
    tm->text = "hello";
    tm->fontSize = 40;
    // The Russian locale leaves the text as it is. The locale is global, so it is set back before
    // the next conversion.
    Locale::currentLocale = "ru_RU";
    EXPECT_EQ(StylizedButton::ConvertToLowerUppercases(tm), "hello");
    Locale::currentLocale = "en_US";

    // The interface-text form has no "OK" exception.
    auto* ui = GameObject::Create("UILabel")->AddComponent<UIText>();
    // This `ui` is the text component and hides the fixture's window manager of the same name.
    ui->text = "ok";
    ui->fontSize = 30;
    EXPECT_EQ(StylizedButton::ConvertToLowerUppercases(ui), "O<size=24>K</size>");
}

}  // namespace
