#pragma once
#include <string>

class ConnectGame;
class LevelData;
class TextMesh;
class UITextButton;

// What the level-flow dialogs (prompt, complete, failed, continue offer) share: the level
// controller found by its scene object "Board", the level they speak of, and their title.
class LevelFlow {
public:
    static constexpr const char* kBoardObject = "Board";

    // The level controller of the board scene; none outside it.
    static ConnectGame* Controller();
    // The level the controller plays, else the level manager's current one; none when neither.
    static LevelData* CurrentLevelData();
    // "TESSALY" on a companion level, else "LEVEL_NAME", a blank and the number as its saga
    // shows it.
    static std::string LevelTitle();
    // Sets the title; with the Russian texts it takes the given font size.
    static void ShowTitle(TextMesh* text, int ruFontSize);
    static void Label(UITextButton* button, const std::string& key);
    static void SetText(TextMesh* text, const std::string& value);
    // The continue of a lost level once the player accepted it: the music again, the extra
    // moves or seconds, one power-up taken unless free, and play resumes. Never takes a
    // power-up the player does not hold.
    static void GrantContinue(bool free);
    // Replaces every "%1".
    static std::string Fill(std::string text, const std::string& value);

private:
    // The level controller's part of a granted continue.
    static void ResumeAfterContinue();
};
