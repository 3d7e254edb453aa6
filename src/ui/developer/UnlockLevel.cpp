#include "ui/developer/UnlockLevel.h"
#include <string>
#include "app/player/UserData.h"
#include "app/startup/MainController.h"
#include "engine/render/TextMesh.h"
#include "ui/buttons/UITextButton.h"

namespace {
// What the pad shows before a digit; kept as a string (gcc 12 warns falsely on assigning the
// literal here).
const std::string& Bar() {
    static const std::string bar(1, '|');
    return bar;
}
}  // namespace

void UnlockLevel::Start() {
    UIInteractiveWindow::Start();
    force_close_overlay = true;
    if (TextMesh* t = levelText.get()) t->text = Bar();
    level = 0;
    if (UIButton* b = defaultButton.get()) b->OnPress.Add([this] { UnlockLevels(); });
    for (int d = 0; d < 10; ++d)
        if (UITextButton* b = digitButtons[static_cast<size_t>(d)].get()) b->OnPress.Add([this, d] { EnterNumber(d); });
}

void UnlockLevel::EnterNumber(int number) {
    // Held above the last level once it no longer fits, so confirming it changes nothing.
    int64_t next = static_cast<int64_t>(level) * 10 + number;
    level = next > UserData::MAX_LEVELS * 10 ? UserData::MAX_LEVELS * 10 : static_cast<int32_t>(next);
    if (TextMesh* t = levelText.get()) t->text = level == 0 ? Bar() : std::to_string(level);
}

void UnlockLevel::UnlockLevels() {
    UserData* ud = UserData::Instance();
    if (ud && level >= 1 && level <= UserData::MAX_LEVELS) {
        if (ud->firstHiddenLevel > 0 && level >= ud->firstHiddenLevel) {
            ud->SetFirstHiddenLevel(level);
            MainController::SetConfigValue("FirstHiddenLevel", std::to_string(level));
        }
        while (ud->lastLevelUnlocked() < level) {
            int32_t last = ud->lastLevelUnlocked();
            if (last < level - 1) {
                ud->SetLevelScore(false, ud->LEVELS_STAGE, last, 50000);
                ud->SetLevelStars(last, 3);
            }
            ud->lastLevelUnlocked(last + 1);
            ud->chapterRewardLastLevel = last + 1;
        }
        ud->Save(true);
    }
    // The default button has already started the close; it happens once.
    if (!IsClosing() && !IsClosed()) StartClosing();
}
