/*
 * Runs a prize wheel scene: it greets the player by login streak, lights the slice that the
 * wheel's angle selects and offers a continue button after a win. Update first tracks the wheel,
 * then handles a winner, then the one-time greeting, then clicks on the button. winningIndex ties
 * these steps together: -2 means no counted spin, -1 a spin that has reached speed 200, and a
 * positive value the winning slice counted from 1. RegisterLegacyWheelScene builds the objects
 * that the component expects.
 */
#include "store/MainComponent.h"
#include "app/text/Locale.h"
#include <cmath>
#include "app/input/UIInputManager.h"
#include "app/player/UserData.h"
#include "app/startup/GlobalVars.h"
#include "app/startup/MainController.h"
#include "effects/HSBColor.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "store/FillPie.h"
#include "store/PopulateWheel.h"
#include "store/SpinWheelTemplate.h"
#include "store/WheelSpin.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"

namespace {
WheelSpin* Spin(GameObject* w) { return w ? w->GetComponent<WheelSpin>() : nullptr; }
std::vector<SpriteRenderer*> Faces(GameObject* w) {
    std::vector<SpriteRenderer*> out;
    if (!w) return out;
    for (int i = 0; i < w->transform()->childCount(); ++i) {
        FillPie* p = w->transform()->GetChild(i)->gameObject()->GetComponent<FillPie>();
        // A child without a FillPie still gets a null entry, so the index keeps matching the
        // child's position and the stored colours.
        out.push_back(p ? p->image.get() : nullptr);
    }
    return out;
}
}  // namespace

void MainComponent::Start() {
    UserData* ud = UserData::Instance();
    loginStart = ud->lastLoginPerDay;
    days = ud->continousDaysLoggedIn;
    if (UIButton* b = continueButton.get()) {
        b->gameObject()->SetActive(false);
        b->OnPress.Add([this] { Continue(); });
    }
    winningIndex = -2;
    maxRotationSpeed = 0;
}

void MainComponent::Continue() { MainController::StartSceneTransition(GlobalVars::SAGA_SCENE); }

void MainComponent::SetMessage(const std::string& s) {
    // Wrapped to the width of a portrait screen.
    if (TextMesh* m = message.get()) m->text = Locale::WrappString(s, 28);
}

Routine MainComponent::FadeSlicesAfter(float delay) {
    co_await Seconds(delay);
    WheelSpin* w = Spin(wheel.get());
    // canSpin is read after the wait, so the latest EnableSpin decides the alpha, not the one that
    // started this routine.
    const float a = w && w->canSpin ? 1.0f : 0.15f;
    for (SpriteRenderer* sr : wheel ? wheel->GetComponentsInChildren<SpriteRenderer>(true) : std::vector<SpriteRenderer*>{})
        sr->color = sr->color.WithAlpha(a);
}

void MainComponent::EnableSpin(bool enable) {
    if (WheelSpin* w = Spin(wheel.get())) w->canSpin = enable;
    StartRoutine(FadeSlicesAfter(2), "FadeSlices");
}

Routine MainComponent::ResetWinnerAfter(float delay) {
    co_await Seconds(delay);
    WheelSpin* w = Spin(wheel.get());
    if (winningIndex > 0 && w && w->canSpin) {
        winningIndex = -2;
        maxRotationSpeed = 0;
    }
}

Routine MainComponent::ShowContinueAfter(float delay) {
    co_await Seconds(delay);
    if (UIButton* b = continueButton.get()) b->gameObject()->SetActive(true);
}

void MainComponent::UpdateWinningSituation() {
    std::vector<SpriteRenderer*> faces = Faces(wheel.get());
    // Taken once, by the first call that finds slices; until then each call tries again. These
    // colours serve as the unlit state, so they must be read before a highlight is painted.
    if (originalColors.empty())
        for (SpriteRenderer* sr : faces) {
            const Color c = sr ? sr->color : Color::white();
            HSBColor h = HSBColor::FromColor(c);
            // Full saturation, and brightness times 1.2 capped at 1: 0.5 becomes 0.6, 0.9 becomes
            // 1. Alpha stays as it was.
            h.s = 1;
            h.b = std::min(1.0f, h.b * 1.2f);
            originalColors.push_back(c);
            highlightColors.push_back(h.ToColor().WithAlpha(c.a));
        }
    WheelSpin* w = Spin(wheel.get());
    // With spinning off the colours are left alone, which lets the faded alpha from
    // FadeSlicesAfter stand.
    if (!w || !w->canSpin || faces.empty()) return;
    const float a = std::fabs(w->getSpinningSpeed());
    // The peak is kept while the wheel slows down, which tells a real spin that is ending from a
    // wheel that was barely moved.
    maxRotationSpeed = std::max(maxRotationSpeed, a);
    const int n = static_cast<int>(faces.size());
    const float slice = 360.0f / n;
    // fmod keeps the sign, so -30 stays -30 until the next line makes it 330.
    float b = std::fmod(w->currentWheelAngle, 360.0f);
    if (b < 0) b += 360;
    // Half a slice is added so that slice 0 is centred on angle 0. With 8 slices of 45 degrees, 30
    // becomes 52.5, slice 1, and 350 becomes 372.5, then 12.5, slice 0.
    b += slice / 2;
    while (b > 360) b -= 360;
    // Exactly 360 passes the loop and would give n; the clamp keeps it at the last slice.
    const int e = std::min(static_cast<int>(b / slice), n - 1);
    for (int i = 0; i < n && i < static_cast<int>(originalColors.size()); ++i)
        if (faces[i]) faces[i]->color = i == e ? highlightColors[i] : originalColors[i];
    if (maxRotationSpeed < 200) {
        winningIndex = -2;
    } else {
        winningIndex = -1;
        SetMessage("");
    }
    // A spin ends when its peak was above 200 and the speed has dropped below 5; this replaces the
    // -1 set just above. Slice index 3 is reported as 4, so a winner is always positive.
    if (a < 5 && maxRotationSpeed > 200) {
        winningIndex = e + 1;
        SetMessage("Winner is " + std::to_string(winningIndex) + "!");
        StartRoutine(ResetWinnerAfter(2), "ResetWinner");
    }
}

void MainComponent::StartupSituation() {
    if (startupSituationDone) return;
    startupSituationDone = true;
    if (loginStart == 0) {
        SetMessage("Welcome !\nYou have a free spin for one powerup!");
        EnableSpin(true);
        loginStart = -1;
        return;
    }
    // Days between multiples of 3 bring tickets, not a spin: day 4 leaves 1, so 1 << 0 = 1 ticket
    // and 2 days to go; day 5 leaves 2, so 2 tickets and 1 day.
    if (days <= 0 || days % 3 != 0) {
        if (days != 0)
            SetMessage("You have won " + std::to_string(1 << ((days % 3) - 1)) + " tickets for the spin!\nCome back for " +
                       std::to_string(3 - days % 3) + " days for a spin !");
        else
            SetMessage("Come back next day for more tickets for a spin !");
        StartRoutine(ShowContinueAfter(2), "ShowContinue");
        EnableSpin(false);
        return;
    }
    EnableSpin(true);
    // Positive multiples of 3 arrive here: 3 gives one powerup, 9 gives 9 / 3 = 3.
    SetMessage(days < 6 ? "You have a spin for one powerup!" : "You have a spin for " + std::to_string(days / 3) + " powerups!");
}

void MainComponent::UpdateDebugText() {
    if (TextMesh* t = debugInfo.get()) t->text = "Last login " + std::to_string(loginStart) + "\nContinous days: " + std::to_string(days);
    if (loginStart <= 0) return;
    const double elapsed = TimeSpan{Clock::Now().ticks - loginStart}.TotalDays();
    // From 24 up to 48 hours after the login counts as the next day in a row; the -1 stops it from
    // counting again.
    if (elapsed >= 1 && elapsed < 2) {
        ++days;
        loginStart = -1;
    }
}

void MainComponent::PressContinueOnClick() {
    UIButton* b = continueButton.get();
    UIInputEvent* click = UIInputManager::GetClickEvent();
    Camera* cam = Camera::main();
    // Start hides the button, and a hidden one must not take clicks.
    if (!b || !click || !cam || !b->gameObject()->activeInHierarchy()) return;
    const Vector3 w = cam->ScreenToWorldPoint(click->position);
    if (auto* box = b->GetComponent<BoxCollider2D>(); box && box->OverlapPoint({w.x, w.y})) {
        UIInputManager::ConsumeEvent(click);
        Continue();
    }
}

void MainComponent::Update() {
    powerupsSet = true;
    UpdateWinningSituation();
    if (continueButton && wheel && winningIndex > 0) {
        EnableSpin(false);
        StartRoutine(ShowContinueAfter(2), "ShowContinue");
    }
    StartupSituation();
    PressContinueOnClick();
}

void MainComponent::LateUpdate() { UIInputManager::UpdateInput(); }

void RegisterLegacyWheelScene() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterSpinWheelContent();
    SceneManager::Register("LegacyWheel", [] {
        using namespace WindowLook;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->localPosition = {0, 0, -10};
        cam->AddComponent<Camera>()->orthographicSize = 7;
        GameObject* root = GameObject::Create("LegacyWheel");
        auto* c = root->AddComponent<MainComponent>();
        GameObject* disc = Child(root, "Disc", {0, 0.5f, 0});
        auto* populate = disc->AddComponent<PopulateWheel>();
        populate->slicesVariants = {"Wheel/SliceB"};
        populate->sliceBuilder = [](Transform* d) { return Instantiate("SpinWheel/Slice", d); };
        populate->sliceBuilder(disc->transform());
        // WheelSpin has to sit on the object given as c->wheel, where Spin looks for it, and the
        // slices must be its direct children, since Faces goes no deeper.
        disc->AddComponent<WheelSpin>();
        disc->AddComponent<CircleCollider2D>()->radius = 3.6f;
        GameObject* pointer = Child(root, "Pointer", {0, 4.05f, -0.4f});
        pointer->transform()->localEulerAngles = {0, 0, 180};
        pointer->AddComponent<SpriteRenderer>("Wheel/Pointer")->sortingOrder = 9;
        pointer->AddComponent<ClickClack>()->wheelDisc = disc;
        c->wheel = disc;
        c->message = AddText(root, "Message", "", {0, 5.6f, -1}, 0.45f, Color::white(), kTitleFont);
        c->debugInfo = AddText(root, "Debug", "", {0, -5.9f, -1}, 0.3f, Color::white());
        c->continueButton = AddTextButton(root, "ContinueButton", "green_button", "Continue", {0, -4.4f, -1});
    });
}
