/*
 * Tells the player once per run that progress cannot be saved, and waits for a quiet moment to do
 * so. Report logs each failure and marks a notice as pending; Step shows the message box when Calm
 * allows it and then marks it as shown. Both flags live in one state, which a boot clears.
 */
#include "app/player/SaveFailureNotice.h"
#include "app/overlay/CloudSpawn.h"
#include "app/startup/MainController.h"
#include "app/text/Locale.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "ui/UIManager.h"
#include "ui/dialogs/MessageBoxOK.h"
#include "ui/windows/UIWindowBase.h"

namespace {
struct NoticeState {
    bool pending = false;
    bool shown = false;
};

NoticeState& State() {
    static NoticeState state;
    static bool registered = false;
    if (!registered) {
        // Set before the hook is added, since the hook itself calls State and must not register a
        // second time.
        registered = true;
        // A boot is a new run of the game.
        Engine::AddResetHook([] { State() = NoticeState{}; });
    }
    return state;
}

bool Calm() {
    if (!UIManager::HasInstance()) return false;
    if (CloudSpawn* overlay = MainController::LoadingOverlay(); overlay && overlay->isLoadingOverlayVisible()) return false;
    UIWindowBase* top = UIManager::Instance()->GetCurrentWindow();
    // No open window counts as calm; otherwise only the two menus do.
    if (!top) return true;
    const std::string name = top->ClassName();
    return name == "MainMenu" || name == "SagaMenu";
}
}  // namespace

void SaveFailureNotice::Report(const std::string& fileName) {
    NoticeState& s = State();
    Debug::LogError("[Save] " + Storage::PathOf(fileName) + " could not be written; progress is not saved");
    // After the box was shown, later failures are only logged.
    if (!s.shown) s.pending = true;
}

void SaveFailureNotice::Step() {
    NoticeState& s = State();
    if (!s.pending || !Calm()) return;
    // A missing template or a box that does not open leaves the notice pending, so a later step
    // tries again.
    if (!UIManager::Instance()->HasTemplateFor("MessageBoxOK")) return;
    MessageBoxOK* box = UIManager::Instance()->ShowWindow<MessageBoxOK>();
    if (!box) return;
    std::string text = Locale::GetString(TEXT_KEY);
    const std::string folder = Storage::DataFolder().empty() ? std::string("(no data folder)") : Storage::DataFolder();
    // Replaces the first "%1" only; a text without it is shown unchanged.
    if (size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, folder);
    box->SetTitle("");
    box->SetMessage(Locale::WrappString(text, 28));
    box->SetButtonText(Locale::GetString("BUTTON_OK"));
    s.pending = false;
    s.shown = true;
    Debug::Log("[Save] told the player that progress cannot be saved in " + folder);
}

bool SaveFailureNotice::Pending() { return State().pending; }
bool SaveFailureNotice::Shown() { return State().shown; }
