/*
 * Opens the title, options, about, pause and confirmation windows in the running game and checks
 * their labels, layout and effects. MenuTest launches and waits for the title menu, so its tests
 * begin with that window open; from there they tap through the camera and scripted pointer, press
 * the back key or call a window's methods. Windows are looked up by type, which gives null once
 * they have closed, and the seconds run in between let opening and closing finish.
 * TitleLoadingTest skips the wait, since it needs the time before the menu exists.
 */
#include <gtest/gtest.h>
#include "app/audio/AudioManager.h"
#include "app/player/UserData.h"
#include "app/text/Locale.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "launch/LaunchFixture.h"
#include "ui/DrawnItems.h"
#include "ui/buttons/UITextButton.h"
#include "ui/menus/About.h"
#include "ui/menus/ExitAppConfirm.h"
#include "ui/menus/ExitConfirm.h"
#include "ui/menus/LostLife.h"
#include "ui/menus/HowToPlay.h"
#include "ui/menus/InGameMenu.h"
#include "ui/menus/OptionsMenu1.h"
#include "ui/menus/OptionsMenu2.h"
#include "ui/menus/SureExit.h"

namespace {
// A button without a text object gives an empty label, so the comparison fails instead of the test
// crashing. The button itself must exist.
std::string Label(UITextButton* b) { return b->buttonText ? b->buttonText->text : ""; }
// Builds the expected label from the same localised strings the game has, so the tests do not
// depend on one language.
std::string OnOff(const char* what, bool on) { return Locale::GetString(what) + " " + Locale::GetString(on ? "ON" : "OFF"); }
}  // namespace

class MenuTest : public LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        RunToTitleMenu();
    }
    // Opens the options as a player would. The second lets the window settle before its buttons
    // are tapped or measured; the result is null if the tap opened nothing, so callers check it.
    OptionsMenu1* OpenOptions() {
        TapOn(menu()->buttonOptions->gameObject());
        RunSeconds(1);
        return window<OptionsMenu1>();
    }
};

TEST_F(MenuTest, TitleMenuLabelsPlayAndHidesItsExtraButtons) {
    EXPECT_EQ(Label(menu()->buttonPlay.get()), Locale::GetString("MENU_PLAY"));
    EXPECT_FALSE(menu()->buttonMoreVessar->gameObject()->activeSelf());
    EXPECT_FALSE(menu()->buttonTestRestoreProgress->gameObject()->activeSelf());
    // It opened no backdrop and did not grow in.
    EXPECT_FALSE(overlay()->visible);
}

TEST_F(MenuTest, TappingPlayChangesToTheMap) {
    TapOn(menu()->buttonPlay->gameObject());
    // Already up when TapOn returns, four frames after the tap, well before the scene loads.
    EXPECT_TRUE(overlay()->isOverlayVisible);
    RunToScene("saga");
}

TEST_F(MenuTest, BackKeyAsksToQuitAndTheAnswerIsHonoured) {
    PressBack();
    ExitAppConfirm* confirm = window<ExitAppConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->quitText->text, Locale::GetString("EXIT_CONFIRMATION"));
    // With the question open, the back key answers no: it closes the question and does not open a
    // second one.
    PressBack();
    RunSeconds(1);
    EXPECT_EQ(window<ExitAppConfirm>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->GetCurrentWindow(), menu());
    EXPECT_FALSE(Application::QuitRequested());

    PressBack();
    RunSeconds(1);
    // The window is looked up afresh, since the first question was closed and this is a new one.
    TapOn(window<ExitAppConfirm>()->yesButton->gameObject());
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(MenuTest, TitleOptionsShowOnlyTheirFourButtonsOneAndAQuarterLower) {
    OptionsMenu1* o = OpenOptions();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->menuType, "OptionsMenu1");
    // The static onScreenMenu has to point at the open options menu, whichever subclass it is.
    EXPECT_EQ(BaseOptionsMenu::onScreenMenu.get(), o);
    EXPECT_FALSE(o->buttonGooglePlay->gameObject()->activeSelf());
    EXPECT_FALSE(o->buttonRestorePurchases->gameObject()->activeSelf());
    // activeInHierarchy also takes in the parents, so a button inside a hidden group would fail
    // here; activeSelf would miss that.
    for (UITextButton* b : {o->buttonSFX.get(), o->buttonMusic.get(), o->buttonHowToPlay.get(), o->buttonAbout.get()})
        EXPECT_TRUE(b->gameObject()->activeInHierarchy()) << b->gameObject()->name;
    // The template has the sound button at 3.15.
    EXPECT_NEAR(o->buttonSFX->transform()->localPosition.y, 3.15f - 1.25f, 1e-4);
    EXPECT_EQ(Label(o->buttonHowToPlay.get()), Locale::GetString("HOW_TO_PLAY"));
}

TEST_F(MenuTest, OptionsTogglesFlipSoundAndMusicAndSaveThem) {
    OptionsMenu1* o = OpenOptions();
    ASSERT_NE(o, nullptr);
    AudioManager* audio = AudioManager::Instance();
    EXPECT_EQ(Label(o->buttonSFX.get()), OnOff("SOUND", true));
    TapOn(o->buttonSFX->gameObject());
    EXPECT_FALSE(audio->sfxEnabled);
    EXPECT_EQ(Label(o->buttonSFX.get()), OnOff("SOUND", false));

    TapOn(o->buttonMusic->gameObject());
    EXPECT_FALSE(audio->musicEnabled);
    // Switching the music off stops the source at once, not at the end of the track.
    EXPECT_FALSE(audio->audioSource->isPlaying());
    EXPECT_EQ(Label(o->buttonMusic.get()), OnOff("MUSIC", false));
    {
        // Loads the file into a separate object, so this checks what is on disk and not the live
        // settings. Both toggles were saved straight away, without a quit.
        UserData saved = UserData::LoadSavefile(UserData::LOCAL_SAVE_FILE);
        EXPECT_FALSE(saved.storedSfxEnabled);
        EXPECT_FALSE(saved.storedMusicEnabled);
    }
    RunSeconds(1);
    TapOn(o->buttonMusic->gameObject());
    EXPECT_TRUE(audio->musicEnabled);
    EXPECT_TRUE(audio->audioSource->isPlaying());
    // Switched back on, the music begins again from its start.
    EXPECT_LT(audio->audioSource->time(), 0.2f);
    EXPECT_EQ(Label(o->buttonMusic.get()), OnOff("MUSIC", true));

    // The setting survives a restart of the game.
    Reboot();
    Launch();
    RunToTitleMenu();
    // Sound was left off and music on, so the two differ and a mix-up between the stored flags
    // would show.
    EXPECT_FALSE(AudioManager::Instance()->sfxEnabled);
    EXPECT_TRUE(AudioManager::Instance()->musicEnabled);
}

TEST_F(MenuTest, UserMusicGreysTheMusicLabelAndDisablesItsButton) {
    OptionsMenu1* o = OpenOptions();
    ASSERT_NE(o, nullptr);
    Color normal = o->buttonMusic->buttonText->color;
    // True turns the button off in three ways: grey label, disabled collider so that taps find
    // nothing, and the text reading OFF. False has to undo them.
    o->OnUserMusicStatusChanged(true);
    EXPECT_EQ(o->buttonMusic->buttonText->color, o->colorDisabled);
    EXPECT_FALSE(o->buttonMusic->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(Label(o->buttonMusic.get()), OnOff("MUSIC", false));
    o->OnUserMusicStatusChanged(false);
    // Back to the template's colour, still fully visible (it was taken mid fade-in).
    EXPECT_EQ(o->buttonMusic->buttonText->color, normal);
    EXPECT_TRUE(o->buttonMusic->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(MenuTest, HowToPlayAndAboutOpenOneAtATime) {
    OptionsMenu1* o = OpenOptions();
    ASSERT_NE(o, nullptr);
    // Three presses with no frame in between: the first opens its window, and the repeat and the
    // other button are ignored because a press is already pending.
    o->onHowToPlay();
    o->onHowToPlay();
    o->onAbout();
    RunFrames(2);
    EXPECT_EQ(Engine::FindObjectsOfType<HowToPlay>().size(), 1u);
    EXPECT_EQ(window<About>(), nullptr);
    HowToPlay* h = window<HowToPlay>();
    // Text i shows the string numbered i + 1, so texts[9] goes with HOW_TO_PLAY_10. The wrap width
    // of 26 has to match the window's own.
    EXPECT_EQ(h->texts[0]->text, Locale::GetWrappedString("HOW_TO_PLAY_1", 26));
    EXPECT_EQ(h->texts[9]->text, Locale::GetWrappedString("HOW_TO_PLAY_10", 26));
    PressBack();
    RunSeconds(1);
    EXPECT_EQ(window<HowToPlay>(), nullptr);
    // Closing the child window releases the guard, which is what lets About open next.
    EXPECT_FALSE(o->buttonPressed);
    o->onAbout();
    RunFrames(2);
    EXPECT_NE(window<About>(), nullptr);
}

TEST_F(MenuTest, AboutFillsItsTextsAndStacksItsParts) {
    OptionsMenu1* o = OpenOptions();
    o->onAbout();
    RunSeconds(1);
    About* a = window<About>();
    ASSERT_NE(a, nullptr);
    std::string version = Locale::GetWrappedString("ABOUT_VERSION", 24);
    // The text carries %1 where the version goes. Without that mark find returns npos and replace
    // throws, so a broken translation fails the test here.
    version.replace(version.find("%1"), 2, "1.3.0");
    EXPECT_EQ(a->texts[1]->text, version);
    EXPECT_EQ(a->texts[6]->text, MainController::GetConfigValue("AboutSupportShown"));
    EXPECT_EQ(a->texts[16]->text, Locale::GetWrappedString("ABOUT_ZEMBRIC", 28));
    // Each part starts one unit (at the fitted scale) below the one before.
    a->transform()->localScale = {a->x_scale, a->y_scale, 1};
    auto bottom = [](GameObject* g) { return g->GetComponent<Renderer>()->bounds().min().y; };
    auto top = [](GameObject* g) { return g->GetComponent<Renderer>()->bounds().max().y; };
    // Starts at 1 because each part is compared with the one before: that one's lower edge minus
    // this one's upper edge has to be 1.
    for (size_t k = 1; k < a->elements.size(); ++k)
        EXPECT_NEAR(bottom(a->elements[k - 1].get()) - top(a->elements[k].get()), 1.0f, 1e-3) << k;
    EXPECT_GT(a->GetTextHeight(), 20.0f);
}

TEST_F(MenuTest, AboutLinksAskFirstAndOpenOnlyOnYes) {
    OptionsMenu1* o = OpenOptions();
    o->onAbout();
    RunSeconds(1);
    About* a = window<About>();
    ASSERT_NE(a, nullptr);
    a->OpenSupport();
    RunSeconds(1);
    SureExit* sure = window<SureExit>();
    ASSERT_NE(sure, nullptr);
    // The page behind must not scroll while the question is open, so its camera is off until an
    // answer is given, whether yes or no.
    EXPECT_FALSE(a->scrollCamera->enabled());
    PressBack();   // No
    RunSeconds(1);
    EXPECT_TRUE(a->scrollCamera->enabled());
    // Opening the question is not enough to open the page; after a No the list of opened addresses
    // is still empty.
    EXPECT_TRUE(Application::OpenedUrls().empty());

    a->OpenTerms();
    RunSeconds(1);
    // The default button of this question is the Yes.
    TapOn(window<SureExit>()->defaultButton->gameObject());
    RunSeconds(1);
    // Exactly one entry: the support page declined earlier was not kept and opened along with this
    // one.
    ASSERT_EQ(Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(Application::OpenedUrls()[0], About::GetTermsURL());
    EXPECT_TRUE(a->scrollCamera->enabled());
}

// Needs no scene or menu, so it boots the engine and loads the configuration itself. The Shutdown
// at the end pairs with that Boot.
TEST(AboutAddresses, PickTheLanguagePageByTheDeviceLocale) {
    Engine::Boot({});
    MainController::LoadConfigFile();
    // Expected values are read from the same configuration, so an address can change there without
    // touching this test.
    auto cfg = [](const std::string& k) { return MainController::GetConfigValue(k); };
    EXPECT_EQ(About::GetSupportURL("en_US"), cfg("AboutSupportURL"));
    EXPECT_EQ(About::GetTermsURL("en_US"), cfg("AboutTermsURL"));
    EXPECT_EQ(About::GetPrivacyURL("en_US"), cfg("AboutPrivacyURL"));
    // The key's name selects the getter to call. For zh_CN the whole locale is the suffix, as in
    // AboutTermsURL_zh_CN.
    for (const char* k : {"AboutSupportURL", "AboutTermsURL", "AboutPrivacyURL"})
        EXPECT_EQ(k == std::string("AboutSupportURL") ? About::GetSupportURL("zh_CN")
                  : k == std::string("AboutTermsURL") ? About::GetTermsURL("zh_CN")
                                                      : About::GetPrivacyURL("zh_CN"),
                  cfg(std::string(k) + "_zh_CN"));
    // Both Spanish locales share one page, so the suffix is the language alone: es_ES and es_LA
    // end in _es.
    for (const char* es : {"es_ES", "es_LA"}) {
        EXPECT_EQ(About::GetTermsURL(es), cfg("AboutTermsURL_es")) << es;
        EXPECT_EQ(About::GetPrivacyURL(es), cfg("AboutPrivacyURL_es")) << es;
        EXPECT_EQ(About::GetSupportURL(es), cfg("AboutSupportURL_es")) << es;
    }
    EXPECT_EQ(About::GetSupportURL("zh_TW"), cfg("AboutSupportURL_zh_TW"));
    EXPECT_EQ(About::GetVessarURL("ru_RU"), cfg("AboutHomeURL_ru"));
    // Here the language is not enough: ru_RU gets the _ru address but ru_UA falls back to the
    // plain one.
    EXPECT_EQ(About::GetVessarURL("ru_UA"), cfg("AboutHomeURL"));
    // Guards the checks above: if both keys gave the same value, a getter that ignored the locale
    // would pass as well.
    EXPECT_NE(cfg("AboutTermsURL_es"), cfg("AboutTermsURL"));
    Engine::Shutdown();
}

TEST_F(MenuTest, AnAddressThatIsNoWebPageIsNotOpened) {
    OptionsMenu1* o = OpenOptions();
    o->onAbout();
    RunSeconds(1);
    // One string reads like a command option and the other names a local file. Both are turned
    // down before anything is opened, and a log line says why.
    window<About>()->OpenUrl("--help");
    window<About>()->OpenUrl("file:///etc/passwd");
    EXPECT_TRUE(Application::OpenedUrls().empty());
    EXPECT_TRUE(Debug::Contains("not a web address"));
}

TEST_F(MenuTest, MapOptionsHomeGoesBackToTheTitleWithoutTheMapsCloseAction) {
    MainController::StartSceneTransition("saga");
    RunToScene("saga");
    RunSeconds(2);
    PlayerPrefs::SetString("LastSagaType", "SagaScreen");
    bool mapClose = false;
    // The action given here belongs to closing the options and returning to the map. Going home
    // leaves the map, so it must not run.
    OptionsMenu2* o = UIManager::Instance()->ShowWindow<OptionsMenu2>([&] { mapClose = true; });
    RunSeconds(1);
    EXPECT_EQ(Label(o->buttonHome.get()), Locale::GetString("HOME"));
    TapOn(o->buttonHome->gameObject());
    // Cleared as soon as the button is tapped, before the intro has loaded.
    EXPECT_EQ(PlayerPrefs::GetString("LastSagaType", "unset"), "");
    RunToScene("intro");
    EXPECT_FALSE(mapClose);
}

TEST_F(MenuTest, PauseMenuOnTheAnniversaryRoadHasNoRetryAndSpreadsTheRest) {
    // Set before the menu opens, since the kind of road decides whether Retry is offered.
    PlayerPrefs::SetString("LastSagaType", "AnniversarySagaScreen");
    InGameMenu* m = UIManager::Instance()->ShowWindow<InGameMenu>(nullptr);
    ASSERT_NE(m, nullptr);
    // The span as the template has it, before the menu's first frame moves anything.
    float y0 = m->buttonContinue->transform()->localPosition.y;
    // Signed, so the formula below holds whether Exit lies above or below Continue.
    float d = m->buttonExitGame->transform()->localPosition.y - y0;
    RunFrames(2);
    EXPECT_FALSE(m->buttonRetryLevel->gameObject()->activeSelf());
    EXPECT_EQ(m->menuType, "InGameMenu");
    // `f` is the place within the template's span: 0 where Continue was and 1 where Exit was. With
    // Retry gone the four buttons sit at 0.1, 0.36, 0.63 and 0.9, about 0.27 apart.
    struct Case { UITextButton* b; float f; };
    for (Case c : {Case{m->buttonContinue.get(), 0.1f}, Case{m->buttonSFX.get(), 0.36f},
                   Case{m->buttonMusic.get(), 0.63f}, Case{m->buttonExitGame.get(), 0.9f}})
        EXPECT_NEAR(c.b->transform()->localPosition.y, y0 + d * c.f, 1e-3) << c.b->gameObject()->name;
}

TEST_F(MenuTest, PauseMenuRetryRestartsBeforeTheFirstMoveAndKeepsTheBackdropUp) {
    int loads = 0;
    SceneManager::AddSceneLoaded([&](const std::string& name) { loads += name == "mixedScene"; });
    bool resumed = false;
    InGameMenu::ShowInGameMenu(0.25f, [&] { resumed = true; });
    // 0.25 s is 7.5 frames, so after seven frames the menu must not be there yet.
    RunFrames(7);
    EXPECT_EQ(window<InGameMenu>(), nullptr);   // still waiting its quarter second
    RunSeconds(1);
    InGameMenu* m = window<InGameMenu>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(overlay()->visible);
    TapOn(m->buttonRetryLevel->gameObject());
    RunSeconds(1);
    // No move made (no level controller here): the level starts again behind the overlay,
    // which stays up from the pause straight into the scene change.
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(overlay()->isOverlayVisible);
    EXPECT_EQ(window<InGameMenu>(), nullptr);
}

TEST_F(MenuTest, PauseMenuContinueRunsTheOpenersActionAndTakesTheBackdropDown) {
    bool resumed = false;
    InGameMenu::ShowInGameMenu(0, [&] { resumed = true; });
    RunSeconds(1);
    InGameMenu* m = window<InGameMenu>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Label(m->buttonContinue.get()), Locale::GetString("CONTINUE"));
    TapOn(m->buttonContinue->gameObject());
    // Leaves time for the window to close and the backdrop to fade before both flags are read.
    RunSeconds(1.5);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(overlay()->visible);
    EXPECT_FALSE(overlay()->isOverlayVisible);
}

TEST_F(MenuTest, ConfirmationsAndTheLifeNoticeWorkOnceOpened) {
    int closed = 0;
    // The notice closes by itself after the given duration and then runs the action, once.
    LostLife* notice = LostLife::ShowLostLife([&] { ++closed; }, 0.5f);
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(notice->duration, 0.5f);
    RunFrames(2);
    EXPECT_EQ(notice->messageText->text, Locale::GetString("LIFE_LOST"));
    RunSeconds(2);
    EXPECT_EQ(window<LostLife>(), nullptr);
    EXPECT_EQ(closed, 1);

    ExitConfirm* exit = ExitConfirm::ShowExitConfirmation([&] { ++closed; });
    RunSeconds(1);
    EXPECT_EQ(exit->sureText->text, Locale::GetString("ARE_YOU_SURE"));
    EXPECT_EQ(exit->loseLifeText->text, Locale::GetString("LOSE_LIFE"));
    // Confirming leads to the map, so the check after it waits for that scene instead of a number
    // of seconds.
    TapOn(exit->confirmButton->gameObject());
    RunToScene("saga");
    EXPECT_EQ(closed, 1);   // the confirmation's own continuation ran, not the opener's
}

// The back key pressed while the logos still play is kept for the title menu: once the menu is
// up it asks whether to quit, drawn over the title.
class TitleLoadingTest : public LaunchFixture {};

TEST_F(TitleLoadingTest, BackPressedBeforeTheTitleMenuAsksToQuitOnceItIsUp) {
    RunToLogoStart();
    // One second into the logos, well short of the 3.48 s at which the menu opens.
    RunSeconds(1);
    ASSERT_EQ(menu(), nullptr) << "the menu is not up yet";
    PressBack();
    // Ends half a second after the menu has appeared, which is when the held press should have
    // opened the question.
    RunToTitleMenu();
    ExitAppConfirm* confirm = window<ExitAppConfirm>();
    ASSERT_NE(confirm, nullptr) << "the press was dropped";
    EXPECT_EQ(UIManager::Instance()->GetCurrentWindow(), confirm);
    RunSeconds(1);
    // Looks among the texts actually drawn, since a window can exist and be current without
    // showing on screen.
    EXPECT_TRUE(drawn::Has(drawn::Texts(confirm->gameObject()), Locale::GetString("EXIT_CONFIRMATION")))
        << "the question is not drawn";
    EXPECT_FALSE(Application::QuitRequested());
    // Held once only: the menu stays and nothing more opens.
    PressBack();
    RunSeconds(1);
    EXPECT_EQ(window<ExitAppConfirm>(), nullptr);
    EXPECT_EQ(UIManager::Instance()->GetCurrentWindow(), menu());
}
