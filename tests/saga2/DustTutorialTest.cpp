/*
 * Plays the fairy-dust tutorial from the map to its end, then the dust and gift notices that can
 * open over an idle map. Typically a test writes the player's state, opens the map, waits for a
 * given moment, then presses, taps or closes windows and compares the dust balance, the tutorial
 * flags and the drawn sprites. The order matters: the state must be in place before the map opens,
 * and after a reboot the game content and the locale are loaded again before the next map. The
 * picture test is skipped unless an environment variable names a folder.
 */
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include "Saga2Fixture.h"
#include "board/tutorial/TutorialMask.h"
#include "effects/DustContainer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/anim/Animator.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Graphics.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIText.h"
#include "saga/LevelList.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/SagaMenu.h"
#include "store/StoreMenu.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/DustTutorialWindow.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/dialogs/ProgressRestoreGiftPopUp.h"
#include "ui/dialogs/YouWonFairyDust.h"
#include "ui/templates/WindowLook.h"
#include "play/PowerupManager.h"

// A player who just reached level 8 without the store tutorial: the map owes the unlock
// animation and the fairy-dust tutorial.
class DustTutorialTest : public Saga2Fixture {
protected:
    // Brings the game to the moment where the map waits for the dust button. The save is loaded
    // first because loading after the assignments could overwrite them. The result may be null, so
    // callers assert on it before use.
    SagaScreen* OpenAtLevel8() {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->Load(UserData::LOCAL_SAVE_FILE);   // a first run: defaults, saved from now on
        ud->lastLevelUnlocked_Base = 8;
        ud->store_tutorial1 = false;
        // The login is dated now, with a streak of one day, so the day already counts as begun
        // when the map opens.
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        PlayerPrefs::SetInt("LastChapterUnlocked", 0);
        PlayerPrefs::SetInt("LastChapterPlayed", 0);
        GlobalVars::unlockNextLevelAnim = true;
        SagaScreen* screen = OpenMap();
        if (screen) {
            // EXPECT is used because the ASSERT macros return without a value and so compile only
            // in functions returning void. After a timeout the screen is still returned and the
            // test goes on with the failure recorded.
            EXPECT_TRUE(RunUntil([screen] { return screen->dust_tutorial && screen->menu; }, 300));
        }
        RunFrames(2);
        return screen;
    }
    // Stands for quitting and starting the game: what the test sees afterwards comes from the
    // local save. The ASSERT leaves just this helper, so a failed load is recorded but the calling
    // test continues.
    void Relaunch() {
        Reboot();
        RegisterGameContent();
        Locale::LoadLocale("en_US");
        ASSERT_TRUE(UserData::Instance()->Load(UserData::LOCAL_SAVE_FILE));
    }
    static TutorialMask* Mask(SagaScreen* s) { return s->sagaMap->tutorialMask.get(); }
    // The parent object is what gets switched on and off for a bar button, so its own active flag
    // is read rather than the button's. A missing button counts as not shown.
    static bool GroupShown(UIButton* b) { return b && b->transform()->parent()->gameObject()->activeSelf(); }
    // Fires the press event directly, with no pointer involved, so it works for any screen shape
    // and does not depend on where the button lies.
    static void PressDust(SagaScreen* s) { s->Menu()->buttonFairyDust->OnPress.Invoke(); }
    // From the press to the tap prompt.
    bool RunToPrompt(SagaScreen* s) {
        // The window is looked up again on each check because it does not exist until some time
        // after the press, and its tap box is hidden at first.
        return RunUntil([s] {
            DustTutorialWindow* w = s->DustTutorialWindowShown();
            return w && w->message_box_tap && w->message_box_tap->activeSelf();
        }, 900);
    }
};

TEST_F(DustTutorialTest, TheReturnAtLevel8WalksIntoTheStoreAndGivesSixtyDustOnce) {
    // The balance is read before the map opens, and later checks compare against it, so the test
    // does not depend on how much dust a new player starts with.
    const int dust = UserData::Instance()->fairyDust;
    SagaScreen* screen = OpenAtLevel8();
    ASSERT_TRUE(screen);
    // The tutorial took the place of the unlock animation, which waits for the store to close.
    EXPECT_FALSE(GlobalVars::unlockNextLevelAnim);
    EXPECT_TRUE(screen->should_show_anim);
    ASSERT_TRUE(Mask(screen));
    EXPECT_TRUE(Mask(screen)->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(Mask(screen)->Alpha(), 0.75f);
    SagaMenu* bar = screen->Menu();
    EXPECT_FALSE(GroupShown(bar->theBallButton.get()));

    // The other buttons of the bar do nothing meanwhile.
    const int chapter = screen->levels->ActiveChapterNo;
    bar->buttonOptions->OnPress.Invoke();
    bar->buttonLives->OnPress.Invoke();
    bar->buttonCourage->OnPress.Invoke();
    screen->OnChapter(1);
    screen->OnNextChapter();
    RunFrames(10);
    // Ten frames give a window or a chapter change time to show up. The same top window, the same
    // chapter and no store together mean that none of the five calls got through.
    EXPECT_EQ(Top(), "SagaMenu");
    EXPECT_EQ(screen->levels->ActiveChapterNo, chapter);
    EXPECT_FALSE(screen->DustTutorialStore());

    PressDust(screen);
    ASSERT_TRUE(RunUntil([screen] { return screen->DustTutorialStore() != nullptr; }, 30));
    StoreMenu* store = screen->DustTutorialStore();
    EXPECT_TRUE(store->tutorial);
    EXPECT_EQ(store->current_tab, StoreMenu::TAB_BUNDLES);
    // The tutorial window lies on top of the store, so the store is reached through the screen
    // rather than as the current window.
    EXPECT_EQ(Top(), "DustTutorialWindow");
    EXPECT_TRUE(screen->isLoading);

    // Without a tap the prompt answers itself about 8 s after it shows.
    ASSERT_TRUE(RunToPrompt(screen));
    Animator* anim = screen->DustTutorialWindowShown()->CinematicAnimator();
    // The two waits bracket the 8 s mark: at 7.7 s the flag must still be off and no dust given,
    // and at 8.5 s it must be on.
    RunSeconds(7.7);
    EXPECT_FALSE(anim->GetBool(DustTutorialWindow::kTapToSkip));
    EXPECT_EQ(UserData::Instance()->fairyDust, dust);
    RunSeconds(0.8);
    EXPECT_TRUE(anim->GetBool(DustTutorialWindow::kTapToSkip));

    // dust_tutorial stays set until the whole sequence has ended, so the gift, the saved flag, the
    // store's own tutorial mode and the mask can all be checked together from here.
    ASSERT_TRUE(RunUntil([screen] { return !screen->dust_tutorial; }, 900));
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + 60);
    EXPECT_TRUE(UserData::Instance()->store_tutorial1);
    EXPECT_FALSE(store->tutorial);
    EXPECT_FALSE(Mask(screen)->gameObject()->activeSelf());
    EXPECT_EQ(screen->tutorial_text->text.find("anything") != std::string::npos, true) << screen->tutorial_text->text;
    RunFrames(30);
    EXPECT_TRUE(GroupShown(bar->theBallButton.get()));
    EXPECT_TRUE(GroupShown(bar->endlessSagaButton.get()));
    EXPECT_EQ(Top(), "StoreMenu");

    // Closing the store lets the postponed unlock animation run.
    store->StartClosing();
    ASSERT_TRUE(RunUntil([] { return Top() == "SagaMenu"; }, 300));
    RunFrames(2);
    EXPECT_TRUE(GlobalVars::unlockNextLevelAnim);
    EXPECT_FALSE(screen->tutorial_text->gameObject()->activeSelf());
    // Ten seconds let the postponed animation play, and the balance must not move again while it
    // does.
    RunSeconds(10);
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + 60);

    // Saved: a relaunch neither runs the tutorial again nor gives more dust.
    Relaunch();
    EXPECT_TRUE(UserData::Instance()->store_tutorial1);
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + 60);
    SagaScreen* again = OpenMap();
    ASSERT_TRUE(again);
    ASSERT_TRUE(RunUntil([again] { return !again->isLoading && again->menu; }, 300));
    RunSeconds(3);
    EXPECT_FALSE(again->dust_tutorial);
    EXPECT_EQ(UserData::Instance()->fairyDust, dust + 60);
}

// The dimmed map must point at the counter: its arrow and glow are drawn over the dim, next
// to the counter and inside the view, in both window shapes, and go away with the press.
TEST_F(DustTutorialTest, TheDimmedMapPointsAtTheDustCounter) {
    // Each pass builds its own game: the view is resized before the map opens so that the layout
    // is made for that shape, and the reboot at the end clears the pass away. The trace names the
    // shape in a failure message.
    for (Vector2 shape : {Vector2{720, 1280}, Vector2{1280, 720}}) {
        SCOPED_TRACE(shape.x > shape.y ? "landscape" : "portrait");
        ScriptedPointer::Resize(static_cast<int>(shape.x), static_cast<int>(shape.y));
        RunFrames(2);
        SagaScreen* screen = OpenAtLevel8();
        ASSERT_TRUE(screen);
        RunSeconds(1);
        DustContainer* counter = screen->Menu()->buttonFairyDust->GetComponentInChildren<DustContainer>(true);
        ASSERT_TRUE(counter);
        // Held by reference and read again after later frames, so it has to follow the latest
        // frame. Positions and references taken from it, such as the counter's item below, are
        // used before the next frame runs.
        const DrawList& list = Graphics::LastDrawList();
        // Gives a component's place in the draw list, or -1 when it is not drawn. Items are
        // painted in list order, so a higher index lies over a lower one.
        auto drawnAt = [&list](const Component* c) {
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].source.get() == c) return static_cast<int>(i);
            return -1;
        };
        // The loop does not stop at the first match, so it keeps the last item drawn by the dim
        // object. Being over the dim then means being over its topmost piece.
        int dimAt = -1;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].source && list[i].source->gameObject() == Mask(screen)->dimMask.get()) dimAt = static_cast<int>(i);
        ASSERT_GE(dimAt, 0) << "the dim is drawn";
        const int pillAt = drawnAt(counter->GetComponent<SpriteRenderer>());
        ASSERT_GE(pillAt, 0);
        const DrawItem& pill = list[pillAt];
        for (const char* name : {"Arrow", "BackGlow"}) {
            SCOPED_TRACE(name);
            GameObject* part = counter->gameObject()->FindChild(name);
            ASSERT_TRUE(part);
            const int at = drawnAt(part->GetComponent<SpriteRenderer>());
            ASSERT_GE(at, 0) << "drawn";
            const DrawItem& d = list[at];
            // An item can be in the list and still be almost transparent, so more than half
            // opacity is required as well.
            EXPECT_GT(d.color.a, 0.5f);
            EXPECT_GT(at, dimAt) << "over the dim";
            // Next to the counter: within a counter's size of its centre.
            EXPECT_LT(std::abs(d.center.x - pill.center.x), pill.size.x);
            // The vertical bound allows for the part's own height. With a counter 40 high and an
            // arrow 60 high, their centres may be up to 140 apart.
            EXPECT_LT(std::abs(d.center.y - pill.center.y), 2 * pill.size.y + d.size.y);
            // Positions are centres, so half the size is taken off or added to find the edges. A
            // part that is just partly inside the view fails.
            EXPECT_GE(d.center.x - d.size.x / 2, 0);
            EXPECT_LE(d.center.x + d.size.x / 2, shape.x);
            EXPECT_GE(d.center.y - d.size.y / 2, 0);
            EXPECT_LE(d.center.y + d.size.y / 2, shape.y);
        }
        // The arrow sits below the counter and the glow behind it.
        EXPECT_LT(list[drawnAt(counter->gameObject()->FindChild("Arrow")->GetComponent<SpriteRenderer>())].center.y,
                  pill.center.y);
        // Together with the check above this fixes the layers from back to front: dim, glow,
        // counter.
        EXPECT_LT(drawnAt(counter->gameObject()->FindChild("BackGlow")->GetComponent<SpriteRenderer>()), pillAt);

        PressDust(screen);
        ASSERT_TRUE(RunUntil([screen] { return screen->DustTutorialStore() != nullptr; }, 30));
        // One more frame is drawn so that the list no longer shows the state before the press.
        RunFrames(1);
        for (const char* name : {"Arrow", "BackGlow"})
            EXPECT_LT(drawnAt(counter->gameObject()->FindChild(name)->GetComponent<SpriteRenderer>()), 0) << name;
        // The press must also leave the counter at its normal size, whatever scale it had while it
        // was being pointed at.
        EXPECT_FLOAT_EQ(counter->transform()->localScale.x, 1);
        Reboot();
        RegisterGameContent();
        Locale::LoadLocale("en_US");
    }
}

TEST_F(DustTutorialTest, ATapAnswersThePromptAtOnce) {
    SagaScreen* screen = OpenAtLevel8();
    ASSERT_TRUE(screen);
    PressDust(screen);
    ASSERT_TRUE(RunToPrompt(screen));
    Animator* anim = screen->DustTutorialWindowShown()->CinematicAnimator();
    // The tap comes 1 s after the prompt and the check half a second later. That is far short of
    // the 8 s at which the prompt answers itself, so the tap must be the cause.
    RunSeconds(1);
    ScriptedPointer::Tap({360, 640});
    RunSeconds(0.5);
    EXPECT_TRUE(anim->GetBool(DustTutorialWindow::kTapToSkip));
}

// The store closed by the player at any point of the tutorial: the map is free again at
// once, the tutorial runs on to its end and is done for good; its dust comes only while the
// store is still open to give it, and at most once.
TEST_F(DustTutorialTest, ClosingTheStoreEarlyLetsTheTutorialRunToItsEnd) {
    // after counts seconds from the moment the store exists, and granted tells whether the 60 dust
    // must have arrived by then. At 14 s the gift is given but the sequence is still running.
    struct Case { const char* when; double after; bool granted; };
    for (Case c : {Case{"as it opens", 0, false}, Case{"at the prompt", 3, false}, Case{"after the gift", 14, true}}) {
        SCOPED_TRACE(c.when);
        const int dust = UserData::Instance()->fairyDust;
        SagaScreen* screen = OpenAtLevel8();
        ASSERT_TRUE(screen);
        PressDust(screen);
        ASSERT_TRUE(RunUntil([screen] { return screen->DustTutorialStore() != nullptr; }, 30));
        // A raw pointer would not change when the store is destroyed. The Ref turns false then,
        // which is what the wait after StartClosing relies on.
        Ref<StoreMenu> store(screen->DustTutorialStore());
        if (c.after > 0) RunSeconds(c.after);
        ASSERT_TRUE(store);
        // Guards the timing of the case: if the sequence had already ended, closing the store
        // would not be early and the later checks would prove nothing.
        ASSERT_EQ(screen->dust_tutorial, true);
        store->StartClosing();
        ASSERT_TRUE(RunUntil([store] { return !store; }, 300));
        RunSeconds(1);
        // One second after the store is gone the map accepts input and the dim is off, although
        // the sequence itself has not finished.
        EXPECT_FALSE(screen->isLoading);
        EXPECT_FALSE(Mask(screen)->gameObject()->activeSelf());
        EXPECT_TRUE(screen->dust_tutorial) << "the sequence goes on";
        ASSERT_TRUE(RunUntil([screen] { return !screen->dust_tutorial; }, 900));
        EXPECT_TRUE(UserData::Instance()->store_tutorial1);
        // Two more seconds after the end catch a gift that would arrive late or a second time.
        RunSeconds(2);
        EXPECT_EQ(UserData::Instance()->fairyDust, dust + (c.granted ? 60 : 0));
        EXPECT_FALSE(screen->DustTutorialWindowShown()) << "no tutorial window is left over the map";
        // Next visit: the tutorial is not owed again, and no more dust comes.
        Relaunch();
        EXPECT_EQ(UserData::Instance()->fairyDust, dust + (c.granted ? 60 : 0));
        SagaScreen* again = OpenMap();
        ASSERT_TRUE(again);
        ASSERT_TRUE(RunUntil([again] { return again->menu && !again->isLoading; }, 300));
        RunFrames(2);
        EXPECT_FALSE(again->dust_tutorial);
        Reboot();
        RegisterGameContent();
        Locale::LoadLocale("en_US");
    }
}

// Calls the grant directly, without a map. The result tells whether dust was given: the first call
// adds 60 and marks the tutorial done, and the second returns false and leaves the balance alone.
TEST_F(DustTutorialTest, AGiftAlreadyGivenIsNotGivenAgain) {
    UserData* ud = UserData::Instance();
    const int dust = ud->fairyDust;
    EXPECT_TRUE(ud->GrantStoreTutorialDust(60));
    EXPECT_FALSE(ud->GrantStoreTutorialDust(60));
    EXPECT_EQ(ud->fairyDust, dust + 60);
    EXPECT_TRUE(ud->store_tutorial1);
}

TEST_F(DustTutorialTest, TheTutorialWaitsForThePressHoweverLongItTakes) {
    SagaScreen* screen = OpenAtLevel8();
    ASSERT_TRUE(screen);
    // The dim follows a turn of the screen while it waits.
    ScriptedPointer::Resize(1280, 720);
    RunFrames(3);
    // The world scale is compared because it includes the parents' scaling. After the turn to 1280
    // by 720 the dim must be wider than high.
    const Vector3 dim = Mask(screen)->dimMask->transform()->lossyScale();
    EXPECT_GT(dim.x, dim.y);
    RunSeconds(90);
    EXPECT_FALSE(screen->DustTutorialStore()) << "no store before the press";
    EXPECT_TRUE(screen->dust_tutorial);
    PressDust(screen);
    RunSeconds(1);
    EXPECT_TRUE(screen->DustTutorialStore());
}

// The notices over an idle map (tutorial done).
class DustNoticesTest : public DustTutorialTest {
protected:
    // Unlike OpenAtLevel8, the tutorial is marked done and no unlock animation is requested. The
    // wait lasts until loading is over, so that a window can be opened over a map that is
    // otherwise at rest.
    SagaScreen* OpenIdle() {
        GiftsGiven();
        UserData* ud = UserData::Instance();
        ud->lastLevelUnlocked_Base = 8;
        ud->store_tutorial1 = true;
        ud->lastLoginPerDay = Clock::Now().ticks;
        ud->continousDaysLoggedIn = 1;
        PlayerPrefs::SetInt("LastChapterUnlocked", 0);
        SagaScreen* screen = OpenMap();
        if (screen) {
            EXPECT_TRUE(RunUntil([screen] { return screen->menu && !screen->isLoading; }, 300));
        }
        RunFrames(2);
        return screen;
    }
    void BackKey() {
        // Three frames follow the key so that it is handled before the test looks at the top
        // window.
        ScriptedPointer::KeyPress(KeyCode::Escape);
        RunFrames(3);
    }
};

TEST_F(DustNoticesTest, TheTutorialWindowTakesTheBackKeyOnlyWithItsDefaultButtonShown) {
    ASSERT_TRUE(OpenIdle());
    // Opened directly, without the walk through the store, so that its first state can be checked
    // alone.
    DustTutorialWindow* w = Windows()->ShowDustTutorialWindow(nullptr, nullptr);
    ASSERT_TRUE(w);
    RunFrames(20);
    EXPECT_NE(w->message->text.find("60"), std::string::npos) << w->message->text;
    EXPECT_FALSE(w->message_box_tap->activeSelf());
    EXPECT_FLOAT_EQ(w->CinematicAnimator()->speed, 0.6f);
    const Vector3 s = w->transform()->localScale;
    // Depth is scaled along with width, so the window keeps its proportions on the z axis too.
    EXPECT_FLOAT_EQ(s.z, s.x);
    // No default button, then a hidden one: the key changes nothing.
    BackKey();
    EXPECT_EQ(Top(), "DustTutorialWindow");
    // The test adds its own button to go through three states: none, present but hidden, and
    // shown. The back key may close the window in the third state alone.
    UITextButton* b = WindowLook::AddTextButton(w->gameObject(), "Ok", "green_button", "OK", {0, -3, -1});
    b->gameObject()->SetActive(false);
    w->defaultButton = b;
    BackKey();
    EXPECT_EQ(Top(), "DustTutorialWindow");
    b->gameObject()->SetActive(true);
    BackKey();
    EXPECT_TRUE(RunUntil([] { return Top() != "DustTutorialWindow"; }, 60));
}

// The box that drops in is the store's chest of dust bags, drawn whole; its sparkle shows
// only once the tap opens it.
TEST_F(DustNoticesTest, TheTutorialBoxIsTheDustChestThatSparklesAsItOpens) {
    ASSERT_TRUE(OpenIdle());
    DustTutorialWindow* w = Windows()->ShowDustTutorialWindow(nullptr, nullptr);
    ASSERT_TRUE(w);
    RunSeconds(2.5);   // dropped in, bouncing
    GameObject* box = w->cinematic->transform()->Find("DustBox")->gameObject();
    // Asks for what is really drawn under the box, so a sprite that exists but is hidden does not
    // count.
    std::vector<drawn::Box> chest = drawn::Sprites(box, "Box");
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(chest[0].text, "store_dust_5");
    EXPECT_TRUE(drawn::Sprites(box, "Sparkle").empty()) << "the sparkle shows before the box opens";
    // The flag is set on the animator directly, which opens the box without waiting for the prompt
    // or aiming a tap.
    w->CinematicAnimator()->SetBool(DustTutorialWindow::kTapToSkip, true);
    bool sparkled = false;
    // The sparkle may be brief, so every frame is checked for up to 40 frames and the loop stops
    // at the first one that shows it.
    for (int i = 0; i < 40 && !sparkled; ++i) {
        RunFrames(1);
        sparkled = !drawn::Sprites(box, "Sparkle").empty();
    }
    EXPECT_TRUE(sparkled) << "no sparkle as the box opens";
}

TEST_F(DustNoticesTest, YouWonFairyDustIgnoresBackAndMakesWayForTheMessageBox) {
    ASSERT_TRUE(OpenIdle());
    auto* w = Windows()->ShowWindow<YouWonFairyDust>(nullptr);
    ASSERT_TRUE(w);
    RunFrames(20);
    EXPECT_FALSE(w->topMessage->text.empty());
    BackKey();
    EXPECT_EQ(Top(), "YouWonFairyDust");
    w->OnDefaultButtonPressed();
    RunFrames(5);
    ASSERT_EQ(Top(), "StoreMenu");
    auto* store = dynamic_cast<StoreMenu*>(Windows()->GetCurrentWindow());
    EXPECT_EQ(store->current_tab, StoreMenu::TAB_BUNDLES);
    EXPECT_TRUE(store->close_on_enough_dust);
    // The notice is still alive under the store, so a Ref can be taken now. It must be empty once
    // the message box has replaced the notice.
    Ref<YouWonFairyDust> ref(w);
    store->StartClosing();
    ASSERT_TRUE(RunUntil([] { return Top() == "MessageBoxOK"; }, 120));
    EXPECT_FALSE(ref);
    auto* box = dynamic_cast<MessageBoxOK*>(Windows()->GetCurrentWindow());
    EXPECT_EQ(box->titleText->text, "");
    EXPECT_NE(box->messageText->text.find("tomorrow"), std::string::npos);
    // Either form will do: no close button at all, or one that is switched off.
    EXPECT_FALSE(box->closeButton && box->closeButton->gameObject()->activeSelf());
}

TEST_F(DustNoticesTest, TheProgressGiftGivesALifeAndAWishMagicOnce) {
    ASSERT_TRUE(OpenIdle());
    UserData* ud = UserData::Instance();
    PowerupManager* pm = PowerupManager::Instance();
    const int lives = ud->currentLives;
    const int wishes = pm->GetPowerupCount(Powerup::Types::WishMagicTile);
    auto* w = Windows()->ShowWindow<ProgressRestoreGiftPopUp>(nullptr);
    ASSERT_TRUE(w);
    RunFrames(20);
    EXPECT_FALSE(w->title->text.empty());
    // Pressed twice in a row, before the window has had time to close. The counts below must still
    // rise by exactly one each.
    w->giftButton->OnPress.Invoke();
    w->giftButton->OnPress.Invoke();
    ASSERT_TRUE(RunUntil([] { return Top() != "ProgressRestoreGiftPopUp"; }, 120));
    EXPECT_EQ(ud->currentLives, lives + 1);
    EXPECT_EQ(pm->GetPowerupCount(Powerup::Types::WishMagicTile), wishes + 1);
    EXPECT_TRUE(ud->progress_gift_given);
}

// Pictures of the tutorial for a look by eye: written only when DUST_SHOTS_DIR names a folder.
TEST_F(DustTutorialTest, PicturesOfTheWalk) {
    const char* dir = std::getenv("DUST_SHOTS_DIR");
    if (!dir) GTEST_SKIP() << "set DUST_SHOTS_DIR to write the pictures";
    // A fixed view keeps the pictures comparable between runs and puts the later tap at (360, 640)
    // in its centre.
    ScriptedPointer::Resize(720, 1280);
    RunFrames(2);
    SagaScreen* screen = OpenAtLevel8();
    ASSERT_TRUE(screen);
    RunSeconds(1);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/dust-1-button.png"));
    PressDust(screen);
    ASSERT_TRUE(RunToPrompt(screen));
    RunSeconds(0.5);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/dust-2-prompt.png"));
    // The tap answers the prompt at once, so the pictures that follow do not depend on the 8 s
    // wait.
    ScriptedPointer::Tap({360, 640});
    RunSeconds(3);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/dust-3-granted.png"));
    RunSeconds(5);
    EXPECT_TRUE(Graphics::SaveScreenshot(std::string(dir) + "/dust-4-end.png"));
}
