/*
 * Builds a scene that shows the windows one after another over a patterned backdrop. BuildScene
 * sets up the camera, backdrop, fill bar and the WindowsDemo controller, whose Start launches the
 * Cycle routine. Cycle calls ShowStep every few seconds, and a number key replaces the running
 * cycle with one that starts at the chosen step. Some steps also start StackSecond, which lays a
 * second window on top after a short wait; the step field tells it whether its step is still
 * showing.
 */
#include "ui/WindowsDemo.h"
#include <string>
#include "app/input/UIInputManager.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/backend/headless/ScriptedPointer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/dialogs/ClocksToMOves.h"
#include "ui/dialogs/ComingSoonLevels.h"
#include "ui/dialogs/ConfirmMessage.h"
#include "ui/dialogs/EnableNotifications.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/messages/UIScrollableText.h"
#include "ui/templates/WindowLook.h"
#include "ui/widgets/FillBar.h"

namespace {

// Sample text long enough to need scrolling. Each paragraph is wrapped at 28 characters on its own
// and followed by a blank line, the last one included.
std::string LongText() {
    const char* paragraphs[] = {
        "Draw a chain through touching tiles of one colour, then let go. Three or more tiles break.",
        "Long chains leave special tiles behind: line destroyers, colour bombs and butterflies.",
        "Every level sets its goals and a limit of moves or of time. Meet the goals to win stars.",
        "Power-ups help when a level is hard: choose them before you play, or use them on the board.",
        "Drag this text, drag the bubble or tap the bar to scroll.",
    };
    std::string text;
    for (const char* p : paragraphs) text += Locale::WrappString(p, 28) + "\n\n";
    return text;
}

GameObject* Tile(const char* sprite, Vector3 at, float size) {
    GameObject* go = GameObject::Create("Backdrop");
    go->transform()->localPosition = at;
    go->transform()->localScale = {size, size, 1};
    go->AddComponent<SpriteRenderer>(sprite);
    return go;
}

// Needs nothing to be set up beforehand: the texts are loaded here if they are missing, and the
// camera is tagged as the main one.
void BuildScene() {
    // Reached straight from the command line, before any launch has loaded the texts.
    if (Locale::texts.empty()) Locale::LoadLocale(Locale::DetectLocale());
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->localPosition = {0, 0, -100};
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromBytes(70, 120, 160);

    // Something behind the windows, so the dimming shows.
    const char* sprites[] = {"green_button", "blue_button", "golden_button", "store_button"};
    // 13 rows of 16 tiles. Odd rows move right by 0.6, half the 1.2 spacing, like brickwork. The
    // colour index shifts with the row: row 0 starts at sprite 0, row 1 at 3, row 2 at 6 % 4 = 2.
    // At z 10 the tiles lie behind the rest of the scene.
    for (int row = 0; row < 13; ++row)
        for (int col = 0; col < 16; ++col)
            Tile(sprites[(row * 3 + col) % 4], {-9.0f + col * 1.2f + (row % 2) * 0.6f, 4.8f - row * 0.8f, 10}, 0.2f);
    GameObject* title = GameObject::Create("GalleryTitle");
    title->transform()->localPosition = {0, 4.45f, 5};
    auto* t = title->AddComponent<TextMesh>();
    t->text = "Window gallery";
    t->font = "DejaVuSans-Bold";
    t->fontSize = 40;
    t->characterSize = 0.45f / 4;
    t->color = Color::white();
    t->sharedMaterial = Material::Create("gallery_title");
    t->sharedMaterial->SetColor("_OutlineColor", Color::FromBytes(30, 50, 80));
    GameObject* hint = GameObject::Create("GalleryHint");
    hint->transform()->localPosition = {0, -4.6f, 5};
    auto* h = hint->AddComponent<TextMesh>();
    h->text = "Keys 1-8: a window   Esc: back";
    h->fontSize = 40;
    h->characterSize = 0.28f / 4;
    h->color = Color::white();
    // Shares the title's material and with it the outline colour, so this has to follow the
    // title's set-up.
    h->sharedMaterial = t->sharedMaterial;

    // A fill bar, filled a segment more at every step.
    GameObject* barGo = GameObject::Create("FillBar");
    barGo->transform()->localPosition = {0, -3.9f, 4};
    barGo->transform()->localScale = {0.55f, 0.55f, 1};
    auto* bar = barGo->AddComponent<FillBar>();
    bar->showDelay = 0.15f;
    // Subtracting 2.5 centres the six segments on the bar: they run from -2.5 * 1.35 = -3.375 to
    // +3.375.
    for (int i = 0; i < 6; ++i) WindowLook::AddSprite(barGo, "Segment" + std::to_string(i), "ui_fill_segment", {(i - 2.5f) * 1.35f, 0, 0});

    GameObject* controller = GameObject::Create("WindowsDemo");
    auto* demo = controller->AddComponent<WindowsDemo>();
    demo->fillBar = bar;
}

}  // namespace

void WindowsDemo::Start() {
    UIManager::Instance();
    StartRoutine(Cycle(0), "Cycle");
}

void WindowsDemo::LateUpdate() { UIInputManager::UpdateInput(); }

// Keys 1 to 8 lead to steps 0 to 7; steps 8 and 9 have no key and come up only through the cycle.
// If two keys go down in one frame, the lower number wins.
void WindowsDemo::Update() {
    const KeyCode keys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4,
                            KeyCode::Alpha5, KeyCode::Alpha6, KeyCode::Alpha7, KeyCode::Alpha8};
    for (int i = 0; i < 8; ++i) {
        if (!Input::GetKeyDown(keys[i])) continue;
        // Without this the old cycle would keep running beside the new one, and the two would
        // replace each other's windows.
        StopRoutine("Cycle");
        StartRoutine(Cycle(i), "Cycle");
        return;
    }
}

// Never ends by itself. After step 9 comes (9 + 1) % 10 = 0, and a cycle started by a key carries
// on from there with the following steps.
Routine WindowsDemo::Cycle(int from) {
    for (int i = from;; i = (i + 1) % kStepCount) {
        ShowStep(i);
        co_await Seconds(kStepSeconds);
    }
}

Routine WindowsDemo::StackSecond(int forStep) {
    co_await Seconds(0.8);
    // The gallery may have moved on during the wait; a second window would then land on the wrong
    // step.
    if (step != forStep) co_return;
    UIManager* ui = UIManager::Instance();
    if (forStep == 2)
        ui->ShowConfirmationMessage("Are you sure?", Locale::WrappString("A window on top of another: the one beneath dims its mask.", 24), nullptr);
    else if (forStep == 5)
        ui->ShowTimedMessage(Locale::GetWrappedString("EARN_OR_BUY_FAIRY_DUST", 24), nullptr, "Default", 0, 2);
}

// The second number runs from -1 to 5 and starts over: step 0 gives -1, step 6 gives 5, the index
// of the last segment, and step 7 gives -1 again.
void WindowsDemo::ShowFill(int i) {
    if (FillBar* bar = fillBar.get()) bar->ShowItems(0, i % 7 - 1, false, false);
}

void WindowsDemo::ShowStep(int i) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Stopped before the windows are closed, so that a second window still waiting cannot open
    // over the new step.
    StopRoutine("StackSecond");
    ui->CloseAllWindows();
    // Set before the windows open, because StackSecond compares it with the step it was started
    // for.
    step = i;
    ShowFill(i);
    switch (i) {
        case 0: {
            auto* box = ui->ShowWindow<MessageBoxOK>();
            if (!box) break;
            box->SetTitle(Locale::GetString("CONGRATULATIONS"));
            box->EnableCloseButton(false);
            box->SetButtonText(Locale::GetString("BUTTON_OK"));
            // The placeholder is filled in before wrapping, so line breaks are worked out from the
            // final wording.
            box->SetMessage(Locale::WrappString(Locale::ReplaceAll(Locale::GetString("IAP_REDEEM"), "%1", "a big bag of fairy dust"), 24));
            break;
        }
        case 1:
            ui->ShowClocksToMOves(Locale::GetString("CLOCKS_TO_MOVES_TITLE"), Locale::GetWrappedString("CLOCKS_TO_MOVES", 32), nullptr);
            break;
        // Same window as step 1, but with a confirmation laid over it 0.8 s later, to show two
        // windows stacked.
        case 2:
            ui->ShowClocksToMOves(Locale::GetString("CLOCKS_TO_MOVES_TITLE"), Locale::GetWrappedString("CLOCKS_TO_MOVES", 32), nullptr);
            StartRoutine(StackSecond(2), "StackSecond");
            break;
        case 3:
            ui->ShowComingSoonLevelsWindow(0, nullptr, nullptr);
            break;
        case 4:
            ui->ShowInteractiveWindow<EnableNotifications>(nullptr, nullptr);
            break;
        case 5: {
            auto* box = ui->ShowWindow<MessageBoxOK>();
            if (!box) break;
            box->SetTitle("");
            box->SetButtonText(Locale::GetString("BUTTON_OK"));
            box->SetMessage(Locale::GetWrappedString("COME_BACK_TOMORROW", 24));
            StartRoutine(StackSecond(5), "StackSecond");
            break;
        }
        case 6:
            ui->ShowRoundMessage("Out of moves!", nullptr, "Default", 0);
            break;
        case 7:
            ui->ShowWinMessage("Level complete!", nullptr, "Default", 0);
            break;
        case 8:
            if (auto* text = ui->ShowWindow<UIScrollableText>()) {
                text->SetText(LongText());
                // The title is found by its object name, since the template stores no reference to
                // it on the component.
                if (GameObject* title = text->gameObject()->FindChild("Title")) title->GetComponent<TextMesh>()->text = "How to play";
            }
            break;
        case 9:
            ui->ShowTimedMessage(Locale::GetWrappedString("POWERUP_LOCKED", 24), nullptr, "Default", 0, 2.5f);
            break;
        default:
            break;
    }
}

// Each scene is checked for separately, so a repeated call registers nothing twice.
void RegisterWindowsDemo() {
    if (!SceneManager::Exists("windows-demo")) SceneManager::Register("windows-demo", BuildScene);
    // The same gallery on a screen turned to landscape (headless runs: a window's shape is
    // its user's).
    if (!SceneManager::Exists("windows-demo-landscape"))
        SceneManager::Register("windows-demo-landscape", [] {
            // The size changes before the scene is built, so the windows meet the landscape shape
            // from the start.
            ScriptedPointer::Resize(1280, 720);
            BuildScene();
        });
}
