/*
 * Builds the five event windows in code and registers each builder under its dialog name. Each
 * builder makes a root through AnniversaryRoot, adds a panel and contents, and stores the parts in
 * the component's fields, which the window classes use later. The preview and win windows get
 * empty labels that their Awake fills, while the others are given their texts here. Names and
 * child order matter, because the prize code finds pictures by name and the secondary picture by
 * position.
 */
#include <string>
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "saga/LevelIcon.h"
#include "saga/SagaTemplates.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/dialogs/AnniversaryMenu.h"
#include "ui/dialogs/AnniversaryPreview.h"
#include "ui/dialogs/AnniversaryWin.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

namespace {
// Each row gets a count holder as well, so a window can show at most six prizes.
constexpr int kPrizeRows = 6;
// Below every part of a map level icon, padlock and "coming soon" sign included.
constexpr int kBelowMapIcons = -40;
// Each name serves as the object name that Fill compares with a prize's name and as the last part
// of the picture's path. AwardRewards tests for the same six words, so a renamed prize has to
// change in all these places.
const char* const kPrizeNames[] = {"Dust", "Moves", "Mouse", "Butterflies", "Wand", "Heart"};

// Creates the object and its window component with the timings and dimming the five windows share.
// The component is returned and the object comes back through the reference, so callers may leave
// their pointer unset before the call.
template <class T>
T* AnniversaryRoot(GameObject*& go) {
    go = GameObject::Create(ClassNameOf<T>());
    T* w = go->AddComponent<T>();
    w->transitionInTime = 0.3f;
    w->transitionOutTime = 0.25f;
    w->autoLocalized = false;
    w->dimMask = AddDimMask(go);
    return w;
}

// A missing button gives a null label, which the windows' SetText accepts.
TextMesh* LabelOf(UITextButton* b) { return b ? b->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr; }

// The rows (picture, glow, frame, secondary picture), their count holders and the hidden
// pictures named after the prizes.
template <class T>
void AddPrizeRows(GameObject* go, T* w, float y) {
    // Holds nothing but the rows, since Fill takes its child count as the number of rows and child
    // i as prize i. The count holders therefore hang on the window itself.
    GameObject* items = Child(go, "Items", {0, y, -1});
    w->items = items->transform();
    for (int i = 0; i < kPrizeRows; ++i) {
        // Centres the rows about x 0: for six rows the offsets run from -2.5 to 2.5, so x goes
        // from -4.375 to 4.375 in steps of 1.75. Fill reads the step back from the first two rows.
        const float x = (i - (kPrizeRows - 1) / 2.0f) * 1.75f;
        // The gift is what a row keeps showing when no picture matches its prize's name.
        SpriteRenderer* row = AddSprite(items, "Item" + std::to_string(i), "Anniversary/Gift", {x, 0, 0});
        // Glow, Frame and Secondary must stay in this order, because Fill takes the third child as
        // the secondary picture.
        AddSprite(row->gameObject(), "Glow", "Anniversary/Glow", {0, 0, 0.1f});
        AddSprite(row->gameObject(), "Frame", "Anniversary/Frame", {0, 0, 0.05f});
        AddSprite(row->gameObject(), "Secondary", "", {0.45f, -0.4f, -0.1f});
        // Same x as the row, one unit lower. The items holder stands at x 0, so equal local x
        // values line up although the parents differ.
        GameObject* count = Child(go, "Count" + std::to_string(i), {x, y - 1.0f, -1});
        AddText(count, "Text", "", {0, 0, 0}, 0.42f);
        w->itemsCountContainer.emplace_back(count->transform());
    }
    GameObject* sprites = Child(go, "Sprites", {0, 0, 0});
    for (const char* name : kPrizeNames) {
        SpriteRenderer* s = AddSprite(sprites, name, std::string("Anniversary/") + name, {0, 0, 0});
        // The moves prize carries a small "+" badge as its secondary picture.
        if (std::string(name) == "Moves")
            AddSprite(s->gameObject(), "Badge", "Anniversary/Badge", {0, 0, 0})->transform()->localScale = {0.5f, 0.5f, 1};
    }
    // These pictures are only a source for Fill, which copies their sprites into the rows, so the
    // holder itself is never to be seen.
    sprites->SetActive(false);
    w->spritesContainer = sprites->transform();
}

GameObject* BuildPreview() {
    GameObject* go;
    auto* w = AnniversaryRoot<AnniversaryPreview>(go);
    AddPanel(go, PanelSize::Large);
    w->topMessage = AddTitle(go, PanelSize::Large, "");
    // The three lines of the invitation keep to the inset's top (6.6 tall about y 0.45), above
    // the prize rows; a longer line is drawn smaller rather than past the inset's sides.
    w->topMessageBis = AddText(go, "TopMessageBis", "", {0, 2.95f, -1}, 0.42f);
    w->topMessageBis->maxWidth = 10.2f;
    // The counts land one unit below the rows, at y 0.45, which leaves the space from there down
    // to the bottom message at -0.7 free.
    AddPrizeRows(go, w, 1.45f);
    w->bottomMessage = AddText(go, "BottomMessage", "", {0, -0.7f, -1}, 0.42f);
    w->bottomMessageBis = AddText(go, "BottomMessageBis", "", {0, -1.7f, -1}, 0.45f);
    w->timerMessage = AddText(go, "TimerMessage", "", {0, -2.5f, -1}, 0.65f);
    UITextButton* button = AddTextButton(go, "GoButton", "green_button", "", {0, -4.0f, -1});
    w->defaultButton = button;
    // Kept apart from the button so that Awake can write the localized caption.
    w->buttonMessage = LabelOf(button);
    w->closeButton = AddCloseButton(go, PanelSize::Large);
    return go;
}

GameObject* BuildWin() {
    GameObject* go;
    auto* w = AnniversaryRoot<AnniversaryWin>(go);
    AddPanel(go, PanelSize::Large);
    w->topMessage = AddTitle(go, PanelSize::Large, "");
    AddSprite(go, "Cake", "Anniversary/Cake", {0, 2.7f, -0.5f});
    w->topMessageBis = AddText(go, "TopMessageBis", "", {0, 1.3f, -1}, 0.42f);
    AddPrizeRows(go, w, -0.6f);
    // Has to follow AddPrizeRows, which creates the items holder and its six children.
    for (int i = 0; i < kPrizeRows; ++i) w->itemGroups.emplace_back(w->items->GetChild(i));
    UITextButton* button = AddTextButton(go, "ClaimButton", "green_button", "", {0, -3.9f, -1});
    w->defaultButton = button;
    w->buttonMessage = LabelOf(button);
    // There is no close button here: the player leaves by the claim button or the back key, and
    // both grant the prizes.
    return go;
}

GameObject* BuildMenu() {
    GameObject* go;
    auto* w = AnniversaryRoot<AnniversaryMenu>(go);
    // The level icons and the padlocks they put on keep the map's orders (-20 and up): the
    // window's dim, panel and inset go below them, so that the icons stand on the panel.
    GameObject* panel = AddPanel(go, PanelSize::Medium);
    // The inset is looked up by name since AddPanel returns only the panel. A part that is missing
    // or has no sprite renderer is passed over.
    for (GameObject* backing : {w->dimMask.get(), panel, go->FindChild("Inset")})
        if (SpriteRenderer* r = backing ? backing->GetComponent<SpriteRenderer>() : nullptr) r->sortingOrder = kBelowMapIcons;
    AddTitle(go, PanelSize::Medium, Locale::GetString("EVENT_NAME"));
    GameObject* row = Child(go, "LevelIcons", {0, 0.9f, -1});
    for (int i = 0; i < 5; ++i) {
        GameObject* icon = SagaTemplates::BuildLevelIcon(row->transform());
        icon->name = "Level" + std::to_string(i + 1);
        // Five icons centred on the third: x is -3.8, -1.9, 0, 1.9 and 3.8.
        icon->transform()->localPosition = {(i - 2) * 1.9f, 0, 0};
        auto* li = icon->GetComponent<LevelIcon>();
        if (li) {
            // Level numbers count from 1 while positions in levelIcons count from 0. The menu
            // stores the position, so level 3 is kept as 2, and the icons must be added in level
            // order.
            li->levelNum = i + 1;
            // The icon finds its caption when it wakes; until then the caption is set directly.
            if (GameObject* caption = icon->FindChild("levelText"))
                if (TextMesh* t = caption->GetComponent<TextMesh>()) t->text = std::to_string(i + 1);
            li->SetLevelText(std::to_string(i + 1));
            w->levelIcons.emplace_back(li);
        }
    }
    GameObject* objective = Child(go, "LevelObjective", {0, -1.0f, -1});
    AddText(objective, "Text", Locale::GetWrappedString("EVENT_DESCRIPTION_2", 32), {0, 0, 0}, 0.42f);
    w->levelObjective = objective;
    UITextButton* play = AddTextButton(go, "PlayButton", "green_button", Locale::GetString("CONTINUE"), {0, -3.0f, -1});
    // As the default button it reaches the menu's OnDefaultButtonPressed, which starts the level.
    w->defaultButton = play;
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

GameObject* BuildPopUp() {
    GameObject* go;
    auto* w = AnniversaryRoot<AnniversaryPopUp>(go);
    AddPanel(go, PanelSize::Medium);
    AddTitle(go, PanelSize::Medium, Locale::GetString("EVENT_NAME"));
    AddSprite(go, "Cake", "Anniversary/Cake", {0, 1.2f, -0.5f});
    AddText(go, "Text", Locale::GetWrappedString("EVENT_DESCRIPTION_1", 32), {0, -0.8f, -1}, 0.42f);
    UITextButton* ok = AddTextButton(go, "OkButton", "green_button", Locale::GetString("CONTINUE"), {0, -3.0f, -1});
    w->defaultButton = ok;
    w->closeButton = AddCloseButton(go, PanelSize::Medium);
    return go;
}

GameObject* BuildFailQuestion() {
    GameObject* go;
    // The component pointer is not needed, as this window has no buttons or fields to fill in.
    AnniversaryRoot<AnniversaryFailQuestion>(go);
    AddPanel(go, PanelSize::Small);
    AddTitle(go, PanelSize::Small, Locale::GetString("EVENT_NAME"));
    AddText(go, "Text", Locale::GetWrappedString("EVENT_DESCRIPTION_2", 32), {0, 0, -1}, 0.42f);
    return go;
}

bool g_anniversaryTemplatesRegistered = false;
}  // namespace

void RegisterAnniversaryTemplates() {
    // A repeated call does nothing, so each name is registered once.
    if (g_anniversaryTemplatesRegistered) return;
    g_anniversaryTemplatesRegistered = true;
    Templates::Register(kDialogs + "AnniversaryPreview", BuildPreview);
    Templates::Register(kDialogs + "AnniversaryWin", BuildWin);
    Templates::Register(kDialogs + "AnniversaryMenu", BuildMenu);
    Templates::Register(kDialogs + "AnniversaryPopUp", BuildPopUp);
    Templates::Register(kDialogs + "AnniversaryFailQuestion", BuildFailQuestion);
}
