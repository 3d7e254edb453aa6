#pragma once
#include <string>
#include "app/player/UserData.h"
#include "board/look/BoardVisuals.h"
#include "play/PlayFixture.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"

// A fixture level with its power-up set-up read as the level reader does, and scripted taps
// on the heads-up buttons and the board.
class PowerupFixture : public PlayFixture {
protected:
    static std::string Prop(const std::string& name, const std::string& value) {
        return "  <property name=\"" + name + "\" value=\"" + value + "\"/>\n";
    }

    ConnectGame* OpenWithPowerups(const PlayLevel& level) {
        auto data = std::make_shared<LevelData>();
        EXPECT_TRUE(data->LoadFromText("powerup-test", PlayLevelXml(level), false)) << data->loadError;
        data->ConfigurePowerups();
        LevelManager::currentLevelData = data;
        PlayContent::BuildLevelScene();
        RunFrames(1);
        game = Ref<ConnectGame>(Engine::FindObjectOfType<ConnectGame>());
        EXPECT_TRUE(RunUntil([this] { return Playable(); }, 900));
        return game.get();
    }

    static PowerupManager* Inventory() { return PowerupManager::Instance(); }
    static void Give(Powerup::Types t, int n) { Inventory()->AddPowerup(t, n); }
    static int Count(Powerup::Types t) { return Inventory()->GetPowerupCount(t); }

    UIPowerup* Button(Powerup::Types t) const {
        UIPowerupManager* bar = game->CurrentPowerupBar();
        return bar ? bar->GetUiPowerUp(t) : nullptr;
    }

    Vector2 ScreenOf(const Vector3& world) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return Vector2(s.x, s.y);
    }

    void TapButton(Powerup::Types t) {
        UIPowerup* b = Button(t);
        ASSERT_NE(b, nullptr) << "no button for type " << static_cast<int>(t);
        ScriptedPointer::Tap(ScreenOf(b->transform()->position()));
        RunFrames(3);
    }

    void TapCell(int r, int c) {
        ScriptedPointer::Tap(Screen(r, c));
        RunFrames(3);
    }

    // The button, then the cell: what a player does for a tile power-up.
    void Use(Powerup::Types t, int r, int c) {
        TapButton(t);
        ASSERT_EQ(game->currentPowerup.get(), Button(t)) << "the button is selected";
        TapCell(r, c);
    }

    // The power-up's action and the board's resolution are over, and so is the end check after it.
    bool Settled() {
        return RunUntil([this] { return Playable() && !game->bIsUsingPowerup && !game->finalCheck && !game->isInCheck; }, 900);
    }

    // A 5 x 5 board: a colour per row from the top (O R P G B), every cell filled.
    static PlayLevel Rows5(const std::string& props, const std::string& specials = "") {
        return PlayLevel{5, 5, "1 1 1 1 1  3 3 3 3 3  4 4 4 4 4  5 5 5 5 5  6 6 6 6 6", specials, props};
    }
};
