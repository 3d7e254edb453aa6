#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Routine.h"
#include "ui/windows/UIInteractiveWindow.h"

class SagaScreenBase;
class TextMesh;
class UIButton;
class UITextButton;

// The map's button bar: the buttons around the map, the chapter strip with its title and
// the star counter of the shown chapter. It stays open under every other window of the map;
// the map screen binds its buttons and sets main_screen.
class SagaMenu : public UIInteractiveWindow {
public:
    Ref<UITextButton> buttonPrevChapter, buttonNextChapter;
    Ref<UITextButton> buttonOptions;
    // The testers' unlock pad; made only for a developer run.
    Ref<UITextButton> buttonUnlockNext;
    Ref<UIButton> buttonButterflies;
    Ref<UIButton> buttonCourage;
    Ref<UIButton> buttonLives;
    Ref<UIButton> buttonDailySpin;
    Ref<UIButton> buttonFairyDust;
    Ref<UIButton> buttonPromo;
    Ref<UIButton> buttonDynamicSale;
    Ref<UIButton> endlessSagaButton, theBallButton, anniversaryButton;
    Ref<TextMesh> starsText, dustText, promoText, promoTime, dynamicSaleTime, dynamicSaleText, anniversaryTime,
        anniversaryText;
    Ref<SagaScreenBase> main_screen;
    std::vector<std::string> chapterIcons, chapterIconsLocked, chapterIconsLockedSelected, chapterIconsSelected;
    std::vector<Ref<UIButton>> chapterButtons;
    Ref<TextMesh> chapterNumbers;
    Ref<GameObject> chapterButtonsBackGround;
    int currentSelectedChapter = -1;
    static inline int showWheelButtonAfterLevel = 9;
    static inline Vector3 fairyDustButtonPosition = Vector3::zero();
    bool isHiding = false;
    Vector3 _scaling{0.0001f, 1, 1};
    // How far behind the other windows the bar stands.
    static constexpr float kBehindWindows = 8;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnBackButton() override;
    UIButton* GetPressedButton(UIInputEvent* e) override;
    // The base fit, then the bar laid out for the screen's shape: rows along the top and the foot
    // of a portrait screen, columns down the sides where the map's path must never pass under it.
    void ScaleToScreen() override;
    // Where the saga switches stand for the screen's shape, clear of the chapter strip
    // whenever the strip is shown or on its way in.
    void PlaceSagaSwitches();
    // The bar stands in side columns: on a landscape screen, and on the endless map in every
    // shape (its road runs on through the top row of a portrait screen).
    bool InColumns() const;

    void ShowButtons(bool ignoreCourageButton, bool ignoreChapterButton);
    void HideButtons();
    void EnableButtons(bool enable, float delay);
    void SwitchDailySpinButton(int _mode);
    void UpdateBallEndLessAnniversaryButtons();
    void SetChapterButtons(int lastUnlockedChapter, int activeChapter);
    void ScrollChapterButtonIntoPosition();
    void UpdateChaptersVis();
    void BringToFrontStoreButton(bool flip);
    void SendToBackStoreButton(bool flip);
    static int getLevelForActivateWheel();
    int GetActiveChapterButtons() const;
    void ChangeBallButton(int levelStage);
    void ChangeEndlessButton(int levelStage);
    void EnableAnniversaryButton(bool enable);
    void DisableObject(GameObject* obj, bool b);
    void UpdateStarsText();
    void RefreshPromo();
    void RefreshDynamicSale() {}
    void EnableScrollableChapters(bool enable);
    // The map screen's chapter-button set-up: switch buttons, strip for the shown chapter,
    // then the chapter buttons' sizes.
    void RefreshChapterStrip();

private:
    Routine EnableButtonsAfter(bool enable, float delay);
    void StageFromChapter();
    void SetChapterTitle(int chapter);
    void MoveStoreButton(float z, bool flip);
    // While in front, the dust counter keeps clear of the top window's panel and title,
    // stepping beside it where the view has room.
    void KeepStoreButtonClear();
    // The wheel's group faded in with its look left to the lock.
    void FadeInDailySpin(GameObject* group);
    // The strip was last asked in (and not out): the switches keep clear of it.
    bool stripIn_ = false;
    bool storeButtonInFront_ = false;
    Vector2 storeButtonHome_;
    // Rows or columns, from the screen's shape; the template's row places, kept for a turn back.
    void LayOutRows(float halfH);
    void LayOutColumns(float halfW, float halfH);
    struct RowPlace {
        Ref<GameObject> object;
        Vector3 position, scale;
    };
    std::vector<RowPlace> rowPlaces_;
    void KeepRowPlaces();
    static GameObject* GroupOf(UIButton* b);
    // The bar stands in the endless scene (its event map included).
    static bool InEndlessScene();
    static void FadeIn(GameObject* obj);
    static void HideAtOnce(GameObject* obj);
    static void SetLabel(UIButton* b, const std::string& key);
};
