#include "saga/SagaMenu.h"
#include <algorithm>
#include <charconv>
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "app/fx/myTween.h"
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIRect.h"
#include "engine/tween/TweenService.h"
#include "saga/ChapterLayouts.h"
#include "saga/Levels.h"
#include "saga/SagaMap.h"
#include "saga/MapServices.h"
#include "saga/SagaScreenBase.h"
#include "engine/Clock.h"
#include "store/PromoManager.h"
#include "store/RewardManager.h"
#include "store/SpinWheelStage2.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/DrawnBox.h"
#include "ui/UIManager.h"
#include "ui/windows/UIWindowBase.h"
#include "ui/widgets/UIScrollView.h"

namespace {
using Stage = UserData::LevelStage;

int StageNo() { return static_cast<int>(UserData::Instance()->LEVELS_STAGE); }

GameObject* Obj(UIButton* b) { return b ? b->gameObject() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- switching objects

GameObject* SagaMenu::GroupOf(UIButton* b) {
    if (!b) return nullptr;
    Transform* p = b->transform()->parent();
    return p ? p->gameObject() : b->gameObject();
}

void SagaMenu::FadeIn(GameObject* obj) {
    if (obj)
        if (myTween* tw = myTween::Instance()) tw->ActivateFade(obj, true, 0, false);
}

void SagaMenu::HideAtOnce(GameObject* obj) {
    if (obj) obj->SetActive(false);
}

void SagaMenu::DisableObject(GameObject* obj, bool) {
    if (!obj) return;
    if (myTween* tw = myTween::Instance()) {
        tw->SpriteAlphaFade(obj, 0, myTween::kFadeTime, 0);
        tw->Activate(obj, false, myTween::kFadeTime);
    }
}

void SagaMenu::SetLabel(UIButton* b, const std::string& key) {
    if (!b) return;
    if (TextMesh* t = b->gameObject()->GetComponentInChildren<TextMesh>(true)) t->text = Locale::GetString(key);
}

// ---------------------------------------------------------------- life

void SagaMenu::Awake() {
    UIInteractiveWindow::Awake();
    // The map screen scales the strip's buttons through this service.
    Ref<SagaMenu> self(this);
    MapServices::chapterButtons = [self] {
        std::vector<Transform*> out;
        if (self)
            for (auto& b : self->chapterButtons) out.push_back(b ? b->transform() : nullptr);
        return out;
    };
}

void SagaMenu::Start() {
    if (GameObject* lives = Obj(buttonLives.get())) {
        if (GameObject* g = lives->FindChild("TimerContainer")) g->SetActive(false);
        if (GameObject* g = lives->FindChild("plus")) g->SetActive(false);
    }
    use_pause_overlay = false;
    scale = false;
    UIInteractiveWindow::Start();
    // Behind every other window of the map, in front of the map itself.
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x, p.y, p.z + kBehindWindows});
    if (TextMesh* t = promoText.get()) t->text = Locale::GetString("SALE_CLONE");
    UpdateBallEndLessAnniversaryButtons();
    UpdateStarsText();

    if (GameObject* group = GroupOf(buttonDailySpin.get())) {
        const bool wasActive = group->activeSelf();
        group->SetActive(true);
        if (GameObject* t = group->FindChild("Text"))
            if (TextMesh* m = t->GetComponentInChildren<TextMesh>(true)) m->text = Locale::GetString("WHEEL_SPIN");
        if (GameObject* t = group->FindChild("Icon/Variant2/Text"))
            if (TextMesh* m = t->GetComponentInChildren<TextMesh>(true)) m->text = Locale::GetString("FREE_TITLE");
        SwitchDailySpinButton(-1);
        group->SetActive(wasActive && getLevelForActivateWheel() < UserData::Instance()->getMaxLastLevelUnlocked());
    }
    HideAtOnce(Obj(buttonPromo.get()));
    if (TextMesh* t = dynamicSaleText.get()) t->text = Locale::GetString("SALE_CLONE");
    HideAtOnce(Obj(buttonDynamicSale.get()));
    StageFromChapter();
}

void SagaMenu::StageFromChapter() {
    UserData* ud = UserData::Instance();
    SagaScreenBase* screen = main_screen.get();
    if (!screen || ud->LEVELS_STAGE == Stage::Anniversary || ud->LEVELS_STAGE == Stage::EndlessSaga) return;
    Levels* l = screen->levels.get();
    ud->LEVELS_STAGE = l && l->ActiveChapterNo > 10 ? Stage::Ball : Stage::Normal;
}

void SagaMenu::Update() {
    KeepStoreButtonClear();
    if (UIButton* b = buttonFairyDust.get()) fairyDustButtonPosition = b->transform()->position();
    if (SagaScreenBase* screen = main_screen.get()) {
        if (screen->isLoading || GlobalVars::unlockNextLevelAnim) {
            // While the map loads or animates, neither the buttons nor the back key react.
            ScaleToScreen();
            return;
        }
        if (UIButton* o = buttonOptions.get(); o && o->gameObject()->activeInHierarchy()) RefreshPromo();
    }
    UIInteractiveWindow::Update();
}

void SagaMenu::OnDestroy() {
    UIInteractiveWindow::OnDestroy();
    chapterIcons.clear();
    chapterIconsLocked.clear();
    chapterIconsLockedSelected.clear();
    chapterIconsSelected.clear();
}

void SagaMenu::ScaleToScreen() {
    const bool refit = oldScreenWidth != Screen::width() || oldScreenHeight != Screen::height();
    UIInteractiveWindow::ScaleToScreen();
    if (!refit || x_scale <= 0) return;
    KeepRowPlaces();
    const float halfH = VisibleHeight() / 2 / y_scale, halfW = VisibleWidth() / 2 / x_scale;
    if (InColumns()) LayOutColumns(halfW, halfH);
    else LayOutRows(halfH);
}

bool SagaMenu::InColumns() const {
    return Screen::width() > Screen::height() || InEndlessScene() || UserData::Instance()->LEVELS_STAGE == Stage::EndlessSaga;
}

namespace {
// The parts of the bar a layout moves, by their path under the bar.
const char* const kBarParts[] = {
    "TopRow", "BottomRow", "TopRow/ButtonOptions", "TopRow/ButtonUnlockNext", "TopRow/ButtonLives", "TopRow/ButtonFairyDust",
    "TopRow/ButtonCourage", "TopRow/DailySpin", "TopRow/ButtonPromo", "TopRow/ButtonDynamicSale",
    "BottomRow/ChapterButtonsBackGround", "BottomRow/ChapterButtonsBackGround/ChapterTitle", "BottomRow/ButtonPrevChapter",
    "BottomRow/ButtonNextChapter"};
}  // namespace

void SagaMenu::KeepRowPlaces() {
    if (!rowPlaces_.empty()) return;
    auto keep = [this](GameObject* go) {
        if (go) rowPlaces_.push_back({Ref<GameObject>(go), go->transform()->localPosition, go->transform()->localScale});
    };
    for (const char* part : kBarParts) keep(gameObject()->FindChild(part));
    if (GameObject* strip = gameObject()->FindChild("BottomRow/ChapterButtonsBackGround/ChapterButtons"))
        for (Transform* b : strip->transform()->children()) keep(b->gameObject());
}

void SagaMenu::LayOutRows(float halfH) {
    for (const RowPlace& p : rowPlaces_)
        if (GameObject* go = p.object.get()) {
            go->transform()->localPosition = p.position;
            go->transform()->localScale = p.scale;
        }
    if (GameObject* bg = chapterButtonsBackGround.get())
        if (auto* sr = bg->GetComponent<SpriteRenderer>()) sr->sprite = "SagaMenu/Strip";
    if (TextMesh* t = chapterNumbers.get()) t->maxWidth = 0;
    if (GameObject* top = gameObject()->FindChild("TopRow")) top->transform()->localPosition = {0, halfH - 0.95f, 0};
    if (GameObject* bottom = gameObject()->FindChild("BottomRow")) bottom->transform()->localPosition = {0, -halfH + 0.95f, 0};
    PlaceSagaSwitches();
}

// The columns, in bar units at full size: the left one takes the top row's buttons, the right one
// the chapter title, the strip as two columns of chapter buttons, and the saga switches. Both are
// shrunk alike where the screen's side beyond the map's path is narrower than a column, or the
// screen lower than the right column.
namespace {
constexpr float kColumnWidth = 3.9f;      // the dust button with its counter and the tutorial's glow
constexpr float kColumnHeight = 12.9f;    // the right column, the party switch's time included
constexpr float kColumnEdge = 0.15f;      // from the screen's edges
}  // namespace

void SagaMenu::LayOutColumns(float halfW, float halfH) {
    // The map covers the screen's width: its paths keep within kNodeReach of its middle line.
    const float room = halfW * (1 - ChapterLayouts::kNodeReach / (SagaMap::mapWidth / 2)) - 2 * kColumnEdge;
    const float k = std::clamp(std::min(room / kColumnWidth, (2 * halfH - 2 * kColumnEdge) / kColumnHeight), 0.3f, 1.0f);
    const float top = halfH - kColumnEdge;
    auto place = [this](const char* path, Vector2 at) {
        if (GameObject* go = gameObject()->FindChild(path)) {
            Transform* t = go->transform();
            t->localPosition = {at.x, at.y, t->localPosition.z};
        }
    };
    if (GameObject* left = gameObject()->FindChild("TopRow")) {
        left->transform()->localPosition = {-halfW + kColumnEdge + k * kColumnWidth / 2, top, 0};
        left->transform()->localScale = {k, k, 1};
    }
    // Down from the column's top; the dust counter stands right of its button with the
    // tutorial's arrow under it, clear of the stars and the wheel below.
    place("TopRow/ButtonOptions", {0, -0.65f});
    place("TopRow/ButtonLives", {-1.2f, -2.2f});
    place("TopRow/ButtonFairyDust", {-1.2f, -3.9f});
    place("TopRow/ButtonCourage", {-0.95f, -6.55f});
    place("TopRow/DailySpin", {0.95f, -6.55f});
    place("TopRow/ButtonPromo", {-0.95f, -9.0f});
    place("TopRow/ButtonDynamicSale", {0.95f, -9.0f});
    place("TopRow/ButtonUnlockNext", {0, -11.4f});

    if (GameObject* right = gameObject()->FindChild("BottomRow")) {
        right->transform()->localPosition = {halfW - kColumnEdge - k * kColumnWidth / 2, top, 0};
        right->transform()->localScale = {k, k, 1};
    }
    place("BottomRow/ChapterButtonsBackGround", {0, -4.4f});
    if (GameObject* bg = chapterButtonsBackGround.get())
        if (auto* sr = bg->GetComponent<SpriteRenderer>()) sr->sprite = "SagaMenu/StripTall";
    // Two buttons a row, six rows: the first chapter at the top left.
    if (GameObject* strip = gameObject()->FindChild("BottomRow/ChapterButtonsBackGround/ChapterButtons")) {
        int i = 0;
        for (Transform* b : strip->transform()->children()) {
            const int j = i++ % 11;
            b->localPosition = {(j % 2 - 0.5f) * 1.3f, 2.875f - 1.15f * (j / 2), b->localPosition.z};
        }
    }
    place("BottomRow/ChapterButtonsBackGround/ChapterTitle", {0, 4.1f});
    if (TextMesh* t = chapterNumbers.get()) t->maxWidth = kColumnWidth - 0.1f;
    place("BottomRow/ButtonPrevChapter", {-1.4f, -0.3f});
    place("BottomRow/ButtonNextChapter", {1.4f, -0.3f});
    PlaceSagaSwitches();
}

void SagaMenu::PlaceSagaSwitches() {
    // Portrait: the switches stand in a row above the chapter title; without a strip they take
    // the strip's row. In columns they stand under the strip, the party switch last (its time
    // hangs under it); without a strip, at the column's top. The story's maps keep the strip's
    // places on every road, so its switches never move between them. The endless scene starts
    // without a strip, but a wipe between its maps shows it (on the party map as on the
    // endless one): from then on its switches stand under it too.
    GameObject* bg = chapterButtonsBackGround.get();
    const bool strip = (!InEndlessScene() && UserData::Instance()->LEVELS_STAGE != Stage::EndlessSaga) || stripIn_ ||
                       (bg && bg->activeSelf());
    const bool columns = InColumns();
    const float rowY = strip ? 2.45f : 0;
    const float firstY = strip ? -9.0f : -0.8f;
    struct Spot { UIButton* button; Vector3 row; float columnY; };
    for (const Spot& s : {Spot{theBallButton.get(), {-4.4f, rowY, -1}, strip ? firstY : firstY - 1.35f},
                          Spot{endlessSagaButton.get(), {0, rowY, -1}, strip ? firstY - 1.35f : firstY},
                          Spot{anniversaryButton.get(), {4.4f, rowY, -1}, firstY - 2.7f}}) {
        GameObject* group = GroupOf(s.button);
        if (!group) continue;
        group->transform()->localPosition = columns ? Vector3(0, s.columnY, -1) : s.row;
        group->transform()->localScale = {1, 1, 1};
    }
}

void SagaMenu::RefreshPromo() {
    // The button stands for the offer it opens: shown while there is one, with the time it
    // has left when it ends.
    PromoManager* promos = PromoManager::Instance();
    const PromoEntry* promo = promos ? promos->GetFirstActivePromo(false) : nullptr;
    GameObject* button = Obj(buttonPromo.get());
    if (!promo || !button) {
        HideAtOnce(button);
        return;
    }
    if (!button->activeSelf()) button->SetActive(true);
    if (TextMesh* t = promoTime.get()) {
        const int64_t left = promo->end_time - Clock::Now().ticks;
        if (left <= 0) {
            t->text = "";
        } else {
            const int64_t secs = left / TimeSpan::TicksPerSecond;
            auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
            t->text = two(secs / 3600) + ":" + two(secs / 60 % 60) + ":" + two(secs % 60);
        }
    }
}

void SagaMenu::OnBackButton() {
    if (UITextButton* o = buttonOptions.get()) {
        o->OnDown();
        o->OnPressed();
    }
}

UIButton* SagaMenu::GetPressedButton(UIInputEvent* e) {
    if (UIButton* own = UIInteractiveWindow::GetPressedButton(e)) return own;
    // The butterflies button may live outside the bar's tree and is still the bar's.
    UIButton* b = buttonButterflies.get();
    Camera* cam = Camera::main();
    if (!e || !b || !cam || !b->gameObject()->activeInHierarchy()) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint(e->position);
    Collider2D* hit = Physics2D::OverlapPoint({w.x, w.y});
    if (!hit || hit->gameObject() != b->gameObject()) return nullptr;
    UIInputManager::ConsumeEvent(e);
    return b;
}

// ---------------------------------------------------------------- showing and hiding

void SagaMenu::ShowButtons(bool ignoreCourageButton, bool ignoreChapterButton) {
    const bool wasHiding = isHiding;
    isHiding = false;
    if (AudioManager* a = AudioManager::Instance()) a->PlaySfx(AudioManager::SoundList->panel_in_sfx, false, 1);
    HideAtOnce(Obj(buttonPrevChapter.get()));
    HideAtOnce(Obj(buttonNextChapter.get()));
    FadeIn(Obj(buttonOptions.get()));
    UserData* ud = UserData::Instance();
    if (!ignoreCourageButton) FadeIn(Obj(buttonCourage.get()));
    else if (ud->LEVELS_STAGE == Stage::Anniversary) HideAtOnce(Obj(buttonCourage.get()));
    FadeIn(Obj(buttonLives.get()));
    if (ud->getMaxLastLevelUnlocked() > 7) FadeIn(Obj(buttonFairyDust.get()));
    if (GameObject* group = GroupOf(buttonDailySpin.get())) {
        if (getLevelForActivateWheel() < ud->getMaxLastLevelUnlocked()) {
            FadeInDailySpin(group);
        } else {
            HideAtOnce(group);
        }
    }
    if (PromoManager* promos = PromoManager::Instance())
        if (promos->GetFirstActivePromo(false)) FadeIn(Obj(buttonPromo.get()));
    if (myTween* tw = myTween::Instance(); tw && buttonDynamicSale)
        tw->ActivateFade(Obj(buttonDynamicSale.get()), ud->IsDynamicSaleActive2(), 0, false);
    ScrollChapterButtonIntoPosition();
    // The switches fade in with the strip: placed for it before either shows.
    stripIn_ = !ignoreChapterButton;
    PlaceSagaSwitches();
    UpdateBallEndLessAnniversaryButtons();
    if (GameObject* bg = chapterButtonsBackGround.get()) {
        if (ignoreChapterButton) {
            DisableObject(bg, false);
        } else if (wasHiding && bg->activeSelf()) {
            // Switched on again while the bar was hidden (a strip refresh): the hide's fade
            // left it see-through, so it is brought back to full view rather than left so.
            if (myTween* tw = myTween::Instance()) tw->SpriteAlphaFade(bg, 1, myTween::kFadeTime, 0);
        } else {
            FadeIn(bg);
        }
    }
    SetChapterTitle(currentSelectedChapter);
    UpdateStarsText();
    ChangeEndlessButton(StageNo());
}

void SagaMenu::HideButtons() {
    if (isHiding) return;
    isHiding = true;
    for (UIButton* b : {static_cast<UIButton*>(buttonOptions.get()), buttonCourage.get(), buttonLives.get(),
                        buttonFairyDust.get()})
        DisableObject(Obj(b), false);
    DisableObject(GroupOf(buttonDailySpin.get()), false);
    DisableObject(Obj(buttonPromo.get()), false);
    DisableObject(Obj(buttonDynamicSale.get()), false);
    DisableObject(chapterButtonsBackGround.get(), false);
    DisableObject(GroupOf(endlessSagaButton.get()), false);
    DisableObject(GroupOf(theBallButton.get()), false);
    DisableObject(GroupOf(anniversaryButton.get()), false);
}

void SagaMenu::EnableButtons(bool enable, float delay) { StartRoutine(EnableButtonsAfter(enable, delay), "EnableButtons"); }

Routine SagaMenu::EnableButtonsAfter(bool enable, float delay) {
    co_await Seconds(delay);
    for (UIButton* b : {theBallButton.get(), anniversaryButton.get(), endlessSagaButton.get(), buttonDailySpin.get()})
        if (b)
            if (auto* box = b->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(enable);
}

// ---------------------------------------------------------------- switch buttons

bool SagaMenu::InEndlessScene() { return GameObject::Find("EndlessSagaScreenLogic") != nullptr; }

void SagaMenu::UpdateBallEndLessAnniversaryButtons() {
    UserData* ud = UserData::Instance();
    // On the event's map in the endless scene the endless switch is the way back to the story,
    // as on the endless map; a second-saga switch beside it would name the same way twice.
    if (ud->LEVELS_STAGE == Stage::EndlessSaga || (ud->LEVELS_STAGE == Stage::Anniversary && InEndlessScene())) {
        DisableObject(GroupOf(theBallButton.get()), false);
        // The endless switch is the endless map's way back to the story: it is always shown
        // there (the bar is built with every switch hidden).
        FadeIn(GroupOf(endlessSagaButton.get()));
    } else {
        StageFromChapter();
        UIButton* dust = buttonFairyDust.get();
        if (!dust || !dust->gameObject()->activeSelf()) {
            HideAtOnce(GroupOf(theBallButton.get()));
            EnableAnniversaryButton(false);
            return;
        }
        if (!ud->store_tutorial1) {
            HideAtOnce(GroupOf(theBallButton.get()));
            DisableObject(GroupOf(endlessSagaButton.get()), false);
            EnableAnniversaryButton(false);
            return;
        }
        if (GameObject* g = GroupOf(theBallButton.get())) g->SetActive(true);
        FadeIn(GroupOf(endlessSagaButton.get()));
        ChangeBallButton(StageNo());
        // Back in with a fresh fade every time.
        if (GameObject* g = GroupOf(theBallButton.get())) {
            g->SetActive(false);
            FadeIn(g);
        }
    }
    EnableAnniversaryButton(true);
    ChangeEndlessButton(StageNo());
}

void SagaMenu::EnableAnniversaryButton(bool enable) {
    GameObject* group = GroupOf(anniversaryButton.get());
    if (enable) FadeIn(group);
    else DisableObject(group, false);
    if (UIButton* b = anniversaryButton.get())
        if (auto* box = b->gameObject()->GetComponent<BoxCollider2D>()) box->SetEnabled(enable);
}

void SagaMenu::ChangeBallButton(int levelStage) {
    UIButton* b = theBallButton.get();
    if (!b) return;
    const auto stage = static_cast<Stage>(levelStage);
    const bool toBall = stage == Stage::Normal ||
                        (stage == Stage::Anniversary && PlayerPrefs::GetInt("LastNormalSaga", 0) != 0);
    SetLabel(b, toBall ? "BALL" : "MAIN_STORY");
    if (auto* sr = b->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(!toBall);
    if (GameObject* other = b->gameObject()->FindChild("OtherSprite")) other->SetActive(toBall);
}

void SagaMenu::ChangeEndlessButton(int levelStage) {
    auto stage = static_cast<Stage>(levelStage);
    UIButton* b = endlessSagaButton.get();
    if (!b) return;
    // On the event's map the switch keeps the way it has in its scene: to the endless map from
    // the story's scene, back to the story from the endless scene. Left alone, it would keep
    // whatever label the last map gave it.
    if (stage == Stage::Anniversary) stage = InEndlessScene() ? Stage::EndlessSaga : Stage::Normal;
    bool own = true, ball = false, mainStory = false;
    std::string key = "ENDLESS_MAP";
    if (stage == Stage::EndlessSaga) {
        own = false;
        ball = PlayerPrefs::GetInt("SagaBeforeEndless", 0) == 1;
        mainStory = !ball;
        key = ball ? "BALL" : "MAIN_STORY";
    }
    SetLabel(b, key);
    if (auto* sr = b->gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(own);
    if (GameObject* g = b->gameObject()->FindChild("BallSprite")) g->SetActive(ball);
    if (GameObject* g = b->gameObject()->FindChild("MainStorySprite")) g->SetActive(mainStory);
}

void SagaMenu::FadeInDailySpin(GameObject* group) {
    // A fade of the whole group would bring the free look and the locked look in together, the
    // one over the other; the button fades in alone and the look follows the lock.
    if (!group->activeSelf()) {
        group->SetActive(true);
        if (myTween* tw = myTween::Instance()) {
            tw->SpriteAlphaFade(group, 0, 0.0001f, 0);
            tw->SpriteAlphaFade(Obj(buttonDailySpin.get()), 1, myTween::kFadeTime, 0);
        }
    }
    SwitchDailySpinButton(-1);
}

void SagaMenu::SwitchDailySpinButton(int _mode) {
    const bool locked = _mode < 0 ? SpinWheelStage2::IsLocked() : _mode != 0;
    GameObject* group = GroupOf(buttonDailySpin.get());
    myTween* tw = myTween::Instance();
    if (!group || !tw) return;
    if (GameObject* t = group->FindChild("Text")) tw->SpriteAlphaFade(t, locked ? 0.f : 1.f, myTween::kFadeTime, 0);
    // The locked look is the lock alone: the "Free!" label under it would contradict it.
    if (GameObject* v = group->FindChild("Icon/Variant2"))
        for (int i = 0; i < v->transform()->childCount(); ++i) {
            GameObject* part = v->transform()->GetChild(i)->gameObject();
            tw->SpriteAlphaFade(part, locked && part->name != "Text" ? 1.f : 0.f, myTween::kFadeTime, 0);
        }
}

int SagaMenu::getLevelForActivateWheel() {
    std::string v = MainController::GetConfigValue("ActivateWheelLevel");
    int parsed = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), parsed);
    if (!v.empty() && ec == std::errc() && end == v.data() + v.size()) showWheelButtonAfterLevel = parsed;
    return showWheelButtonAfterLevel;
}

// ---------------------------------------------------------------- chapter strip

int SagaMenu::GetActiveChapterButtons() const {
    if (chapterButtons.empty() || !chapterButtons[0]) return 0;
    Transform* parent = chapterButtons[0]->transform()->parent();
    if (!parent) return 0;
    int n = 0;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

void SagaMenu::SetChapterTitle(int chapter) {
    TextMesh* t = chapterNumbers.get();
    if (!t) return;
    if (chapter < 0) t->text = "";
    else if (chapter <= 10) t->text = Locale::ReplaceAll(Locale::GetString("SAGA_CHAPTER"), "%1", std::to_string(chapter + 1));
    else t->text = Locale::GetString("BALL") + " " + Locale::ReplaceAll(Locale::GetString("SAGA_CHAPTER"), "%1", std::to_string(chapter - 10));
}

void SagaMenu::SetChapterButtons(int lastUnlockedChapter, int activeChapter) {
    currentSelectedChapter = activeChapter;
    const bool normal = UserData::Instance()->LEVELS_STAGE == Stage::Normal;
    const int o = normal ? 0 : 11;
    int n = static_cast<int>(chapterButtons.size());
    if (normal) n = std::min(n, 11);
    Transform* parent = !chapterButtons.empty() && chapterButtons[0] ? chapterButtons[0]->transform()->parent() : nullptr;
    if (parent)
        for (int i = 0; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
    auto pick = [](const std::vector<std::string>& list, int i) { return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : std::string(); };
    for (int i = 0; o + i < n; ++i) {
        const int k = o + i;
        if (parent && i < parent->childCount()) parent->GetChild(i)->gameObject()->SetActive(true);
        UIButton* b = i < static_cast<int>(chapterButtons.size()) ? chapterButtons[i].get() : nullptr;
        if (!b) continue;
        if (k <= 20) {
            Ref<SagaMenu> self(this);
            b->OnPress.Clear();
            b->OnPress.Add([self, k] {
                if (self && self->main_screen) self->main_screen->OnChapter(k);
            });
        }
        if (auto* sr = b->gameObject()->GetComponent<SpriteRenderer>()) {
            const bool locked = k > lastUnlockedChapter, selected = k == activeChapter;
            std::string s = locked ? (selected ? pick(chapterIconsLockedSelected, activeChapter) : pick(chapterIconsLocked, k))
                                   : (selected ? pick(chapterIconsSelected, activeChapter) : pick(chapterIcons, k));
            if (!s.empty()) sr->sprite = s;
        }
        if (TextMesh* label = b->gameObject()->GetComponentInChildren<TextMesh>(true))
            label->text = std::to_string(k < 11 ? k + 1 : k - 10);
    }
    SetChapterTitle(activeChapter);
    ScrollChapterButtonIntoPosition();
    if (GameObject* bg = chapterButtonsBackGround.get(); bg && n - o > 1) {
        bg->SetActive(true);
        stripIn_ = true;
        PlaceSagaSwitches();
    }
}

void SagaMenu::ScrollChapterButtonIntoPosition() {
    if (currentSelectedChapter < 0) return;
    const int o = UserData::Instance()->LEVELS_STAGE == Stage::Normal ? 0 : 11;
    const int i = currentSelectedChapter - o;
    if (i < 0 || i >= static_cast<int>(chapterButtons.size()) || !chapterButtons[i]) return;
    UIButton* b = chapterButtons[i].get();
    UIScrollView* view = b->scrollableContainer.get();
    Transform* content = b->transform()->parent();
    if (!view || !content) return;
    UIRect* viewRect = view->gameObject()->GetComponent<UIRect>();
    UIRect* contentRect = content->gameObject()->GetComponent<UIRect>();
    UIRect* buttonRect = b->gameObject()->GetComponent<UIRect>();
    if (!viewRect || !contentRect || !buttonRect) return;
    const float v = viewRect->size.x, c = contentRect->size.x, x = buttonRect->anchoredPosition().x;
    float target = v / 2 - x;
    target = std::min(target, 0.0f);
    target = std::max(target, -(c - v));
    contentRect->SetAnchoredPosition({target, contentRect->anchoredPosition().y});
}

void SagaMenu::UpdateChaptersVis() {
    GameObject* bg = chapterButtonsBackGround.get();
    stripIn_ = GetActiveChapterButtons() >= 2;
    if (!stripIn_) HideAtOnce(bg);
    else FadeIn(bg);
    PlaceSagaSwitches();
}

void SagaMenu::UpdateStarsText() {
    SagaScreenBase* screen = main_screen.get();
    Levels* l = screen ? screen->levels.get() : nullptr;
    if (!l || !l->GetLevelList() || !starsText) return;
    const int c = l->ActiveChapterNo;
    const bool ball = UserData::Instance()->LEVELS_STAGE == Stage::Ball;
    RewardManager* rm = RewardManager::Instance();
    RewardManager::Reward* next = rm->getNextChapterReward(c + 1, ball);
    starsText->text = std::to_string(rm->GetChapterStars(c + 1, ball)) + "/" + std::to_string(next ? next->Threshold : 0);
}

void SagaMenu::RefreshChapterStrip() {
    SagaScreenBase* screen = main_screen.get();
    Levels* l = screen ? screen->levels.get() : nullptr;
    if (!l) return;
    UpdateBallEndLessAnniversaryButtons();
    SetChapterButtons(l->GetLastUnlockedChapter(), l->ActiveChapterNo);
    UpdateStarsText();
    SagaScreenBase::RescalechapterButtons(l->ActiveChapterNo);
}

void SagaMenu::EnableScrollableChapters(bool enable) {
    if (GameObject* g = gameObject()->FindChild("ScrollableChapters")) g->SetActive(enable);
}

// ---------------------------------------------------------------- store button depth

void SagaMenu::MoveStoreButton(float z, bool flip) {
    UIButton* b = buttonFairyDust.get();
    if (!b) return;
    Transform* t = b->transform();
    // In front the counter is drawn over the windows by its depth (the store it fills, the
    // dust tutorial's window); behind, with the rest of the bar.
    if (z < 0) {
        UIWindowBase::DrawAsWindow(b->gameObject());
        if (!storeButtonInFront_) storeButtonHome_ = {t->localPosition.x, t->localPosition.y};
        storeButtonInFront_ = true;
    } else {
        if (auto* group = b->gameObject()->GetComponent<SortingGroup>()) group->SetEnabled(false);
        if (storeButtonInFront_) t->localPosition = {storeButtonHome_.x, storeButtonHome_.y, t->localPosition.z};
        storeButtonInFront_ = false;
    }
    if (!flip) {
        t->localPosition = {t->localPosition.x, t->localPosition.y, z};
        return;
    }
    GameObject* g = b->gameObject();
    TweenService::Scale(g, _scaling, 0.3f).SetEase(Ease::OutBack);
    TweenService::MoveLocal(g, {t->localPosition.x, t->localPosition.y, z}, 0.6f).SetEase(Ease::OutBack);
    TweenService::Scale(g, {1, 1, 1}, 0.3f).SetDelay(0.3f).SetEase(Ease::OutBack);
}

void SagaMenu::KeepStoreButtonClear() {
    UIButton* b = buttonFairyDust.get();
    UIWindowBase* top = storeButtonInFront_ && UIManager::HasInstance() ? UIManager::Instance()->GetCurrentWindow() : nullptr;
    Camera* cam = Camera::main();
    if (!b || !top || top == this || !cam) return;
    Vector2 wlo, whi, blo, bhi;
    if (!DrawnWorldBox(top->gameObject(), wlo, whi, "DimMask") || !DrawnWorldBox(b->gameObject(), blo, bhi)) return;
    if (blo.x >= whi.x || bhi.x <= wlo.x || blo.y >= whi.y || bhi.y <= wlo.y) return;
    const float halfW = cam->orthographicSize * Screen::width() / std::max(1, Screen::height());
    const float viewLo = cam->transform()->position().x - halfW, viewHi = cam->transform()->position().x + halfW;
    const float gap = 0.1f * (bhi.y - blo.y), w = bhi.x - blo.x;
    float shift = 0;
    if (whi.x + gap + w <= viewHi) shift = whi.x + gap - blo.x;
    else if (wlo.x - gap - w >= viewLo) shift = wlo.x - gap - bhi.x;
    else return;
    Vector3 p = b->transform()->position();
    b->transform()->SetPosition({p.x + shift, p.y, p.z});
}

void SagaMenu::BringToFrontStoreButton(bool flip) { MoveStoreButton(-80, flip); }
void SagaMenu::SendToBackStoreButton(bool flip) { MoveStoreButton(6, flip); }
