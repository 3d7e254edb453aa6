/*
 * Builds the power-up buttons and bars from plain nodes and registers them as templates under
 * their paths. Register runs the specific power-up kinds first, then gives a plain button to the
 * listed types still without a template, then adds the two bar layouts and the context menu. The
 * builders run later, when a template is instantiated. Node names tie the parts together:
 * UIPowerupManager finds its slots, and UIPowerup its glow and label, by the names given here.
 */
#include "play/UIPowerupTemplates.h"
#include "board/look/HudTemplates.h"
#include "board/tutorial/TutorialTemplates.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "play/PowerupContextMenu.h"
#include "play/PowerupManager.h"
#include "play/UIPowerup.h"
#include "play/UIPowerupManager.h"
#include "play/powerups/PowerupTemplates.h"
#include "ui/dialogs/UnlockPowerup.h"
#include "ui/templates/WindowLook.h"

namespace UIPowerupTemplates {
namespace {

struct Look {
    Powerup::Types type;
    const char* glyph;
    Color fill;
};

// Register walks this table, so a type needs an entry here to get the plain button; the order of
// the entries does not matter.
const Look kLooks[] = {
    {Powerup::Types::AddMoves, "+5", Color::FromBytes(70, 170, 90)},
    {Powerup::Types::AddTime, "+15", Color::FromBytes(60, 150, 200)},
    {Powerup::Types::Mibbet, "♣", Color::FromBytes(190, 130, 70)},
    {Powerup::Types::Wrenlowe, "♠", Color::FromBytes(130, 110, 90)},
    {Powerup::Types::Pimsy, "✿", Color::FromBytes(230, 120, 170)},
    {Powerup::Types::Teddy, "❤", Color::FromBytes(170, 100, 60)},
    {Powerup::Types::WishMagicTile, "✧", Color::FromBytes(120, 150, 240)},
    {Powerup::Types::ButterflyTile, "❦", Color::FromBytes(240, 180, 60)},
    {Powerup::Types::Sword, "⚔", Color::FromBytes(150, 160, 180)},
    {Powerup::Types::CoatOfArms, "♜", Color::FromBytes(200, 60, 60)},
    {Powerup::Types::Arrows, "➹", Color::FromBytes(90, 170, 160)},
    {Powerup::Types::Pumpkin, "☻", Color::FromBytes(240, 140, 30)},
};

GameObject* Node(const std::string& name, Transform* parent, Vector3 at = Vector3(0, 0, 0)) {
    GameObject* go = GameObject::Create(name, parent);
    // Set with the parent already in place, so `at` is an offset from the parent.
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* SpriteNode(const std::string& name, Transform* parent, const std::string& sprite, Vector3 at, int order) {
    auto* sr = Node(name, parent, at)->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

// Sorting order 12 puts the text above the badge at 11, the icon at 10 and the circle and glow at
// 9. The rim test weighs red, green and blue by perceived brightness and ignores alpha: white
// gives 1.0 and gets the rim even at 0.9 opacity, while black gives 0 and gets none.
TextMesh* Label(const std::string& name, Transform* parent, Vector3 at, float size, Color color) {
    auto* t = Node(name, parent, at)->AddComponent<TextMesh>();
    t->font = "DejaVuSans-Bold";
    t->characterSize = size;
    t->color = color;
    t->sortingOrder = 12;
    // A light label gets a dark rim: the count reads on its red badge, the name on any board.
    if (color.r * 0.2126f + color.g * 0.7152f + color.b * 0.0722f >= 0.5f) WindowLook::SetTextRim(t, WindowLook::kLightTextRim);
    return t;
}

GameObject* BuildBar(const std::string& name, const Vector3 (&slots)[3], Vector3 titleAt) {
    GameObject* root = GameObject::Create(name);
    GameObject* container = Node(UIPowerupManager::kContainer, root->transform());
    // The names count from 1, as UIPowerupManager::Slot adds 1 to its index; a different name here
    // would leave the slot without a button.
    for (int i = 0; i < 3; ++i) Node("Powerup" + std::to_string(i + 1), container->transform(), slots[i]);
    TextMesh* title = Label("Title", container->transform(), titleAt, 0.4f, Color::white());
    TextMesh* description = Label("Description", container->transform(), titleAt + Vector3(0, -0.8f, 0), 0.28f,
                                  Color(1, 1, 1, 0.9f));
    // The title sits on its line, the description hangs below it, however many lines it takes.
    title->anchor = TextAnchor::LowerCenter;
    description->anchor = TextAnchor::UpperCenter;
    // Read over the dim that opens round the chosen button, under a tutorial's bubble.
    title->sortingOrder = description->sortingOrder = TutorialTemplates::kDimOrder + 5;
    // Both texts start hidden and have to be switched on by whoever shows them.
    title->gameObject()->SetActive(false);
    description->gameObject()->SetActive(false);
    // Added last, so the container and its slots already exist when the manager's Awake looks for
    // them.
    root->AddComponent<UIPowerupManager>();
    return root;
}

}  // namespace

std::string IconSprite(Powerup::Types type) {
    return "Hud/Power" + PowerupManager::GetPowerupType(type);
}

// Takes ownership of the behaviour. With a null one the result is a bare look without a UIPowerup,
// which UIPowerupManager::MakeButton would reject.
GameObject* BuildButton(Powerup::Types type, std::unique_ptr<UIPowerup> behaviour) {
    std::string cls = PowerupManager::GetPowerupType(type);
    GameObject* root = GameObject::Create(cls.empty() ? "Powerup" : cls);
    root->layer = LayerMask::NameToLayer("UI");
    auto* icon = root->AddComponent<SpriteRenderer>(IconSprite(type));
    icon->sortingOrder = 10;
    root->AddComponent<CircleCollider2D>()->radius = 1.0f;
    SpriteNode("Circle", root->transform(), "Hud/PowerCircle", Vector3(0, 0, 0.1f), 9);
    // The spelling of this name has to match the one UIPowerup::ActivateIcon looks up, or the glow
    // would never light.
    GameObject* glow = SpriteNode("PoweupGlow", root->transform(), "Hud/PowerGlow", Vector3(0, 0, 0.05f), 9)->gameObject();
    glow->SetActive(false);
    GameObject* count = Label("PowerupCount", root->transform(), Vector3(0.72f, -0.72f, -0.2f), 0.3f, Color::white())->gameObject();
    // A child of the label, so the badge moves and hides with the count.
    SpriteNode("Badge", count->transform(), "Hud/PowerBadge", Vector3(0, 0, 0.1f), 11);
    if (behaviour) {
        // Set before the behaviour is attached, so the component joins the button already knowing
        // its type.
        behaviour->powerupId = type;
        root->AttachComponent(std::move(behaviour));
    }
    return root;
}

void Register() {
    // Has to come before the loop: the Exists check below then skips the kinds registered here,
    // and their own behaviour is not replaced by a plain button.
    PowerupTemplates::Register();
    UnlockPowerup::RegisterTemplate();
    for (const Look& l : kLooks) {
        std::string path = "Powerups/" + PowerupManager::GetPowerupType(l.type);
        if (Templates::Exists(path)) continue;
        Powerup::Types type = l.type;
        Templates::Register(path, [type] { return BuildButtonWith<UIPowerup>(type); });
    }
    // Slot offsets from the bar's root. The landscape bar is centred on it, from -2.4 to 2.4; the
    // portrait bar starts at it and runs right to 4.7. The title's x matches the middle slot in
    // both: 0 and 2.35.
    const Vector3 landscape[3] = {Vector3(-2.4f, 0, 0), Vector3(0, 0, 0), Vector3(2.4f, 0, 0)};
    const Vector3 portrait[3] = {Vector3(0, 0, 0), Vector3(2.35f, 0, 0), Vector3(4.7f, 0, 0)};
    // The lambda copies the offsets, because the local arrays are gone by the time a bar is built.
    Templates::Register(HudTemplates::kPowerupMenuLandscape,
                        [landscape] { return BuildBar("PowerupMenuLandscape", landscape, Vector3(0, -1.9f, -0.5f)); });
    Templates::Register(HudTemplates::kPowerupMenuPortrait,
                        [portrait] { return BuildBar("PowerupMenuPortrait", portrait, Vector3(2.35f, -2.2f, -0.5f)); });
    Templates::Register(PowerupContextMenu::kTemplate, [] {
        GameObject* root = GameObject::Create("PowerupContextMenu");
        root->AddComponent<PowerupContextMenu>();
        return root;
    });
}

}  // namespace UIPowerupTemplates
