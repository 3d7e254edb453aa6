#include "board/tutorial/TutorialTemplates.h"
#include "board/tutorial/TutorialMask.h"
#include "board/tutorial/TutorialMaskHole.h"
#include "board/tutorial/TutorialPointer.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace TutorialTemplates {
namespace {
SpriteRenderer* Sprite(GameObject* go, const char* sprite, int order, bool ownMaterial) {
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    if (ownMaterial) sr->sharedMaterial = Material::Create(sprite);
    return sr;
}

void RegisterTutorialSprites() {
    SpriteDesc dim;
    dim.shape = SpriteShape::Rect;
    dim.fill = Color(0.02f, 0.02f, 0.08f, 1);
    dim.sheen = false;
    SpriteLibrary::Register("Tutorial/Dim", dim);

    SpriteDesc frame;
    frame.shape = SpriteShape::RoundedRect;
    frame.fill = Color::clear();
    frame.outline = Color(1, 0.88f, 0.45f, 0.95f);
    frame.outlineWidth = 0.05f;
    frame.cornerRadius = 0.18f;
    frame.sheen = false;
    SpriteLibrary::Register("Tutorial/Hole", frame);

    // Rounds the opening's corners into the dim.
    SpriteDesc soft;
    soft.shape = SpriteShape::RoundedRect;
    soft.fill = Color::clear();
    soft.outline = Color(0.02f, 0.02f, 0.08f, 1);
    soft.outlineWidth = 0.08f;
    soft.cornerRadius = 0.3f;
    soft.sheen = false;
    SpriteLibrary::Register("Tutorial/HoleMask", soft);

    SpriteDesc hand;
    hand.shape = SpriteShape::Circle;
    hand.fill = Color(1, 0.93f, 0.82f, 1);
    hand.outline = Color(0.35f, 0.2f, 0.1f, 1);
    hand.outlineWidth = 0.08f;
    hand.size = Vector2(1.1f, 1.1f);
    hand.glyph = "☝";
    hand.glyphColor = Color(0.35f, 0.2f, 0.1f, 1);
    hand.glyphScale = 0.7f;
    SpriteLibrary::Register("Tutorial/Hand", hand);

    SpriteDesc bubble;
    bubble.shape = SpriteShape::RoundedRect;
    bubble.fill = Color(1, 0.97f, 0.88f, 0.96f);
    bubble.outline = Color(0.55f, 0.35f, 0.15f, 1);
    bubble.outlineWidth = 0.04f;
    bubble.cornerRadius = 0.3f;
    bubble.size = Vector2(1, 1);
    bubble.sheen = false;
    SpriteLibrary::Register("Tutorial/Bubble", bubble);
}
}  // namespace

void Register() {
    RegisterTutorialSprites();

    Templates::Register(kMask, [] {
        GameObject* root = GameObject::Create("TutorialMask");
        GameObject* dim = GameObject::Create("DimMask", root->transform());
        dim->transform()->localPosition = Vector3(0, 0, -1);
        Sprite(dim, "Tutorial/Dim", kDimOrder, true);
        auto* mask = root->AddComponent<TutorialMask>();
        mask->dimMask = Ref<GameObject>(dim);
        mask->holePrefab = kHole;
        dim->SetActive(false);
        return root;
    });

    Templates::Register(kHole, [] {
        GameObject* root = GameObject::Create("TutorialMaskHole");
        GameObject* hole = GameObject::Create("hole", root->transform());
        Sprite(hole, "Tutorial/Hole", kDimOrder + 1, false);
        GameObject* mask = GameObject::Create("mask", root->transform());
        Sprite(mask, "Tutorial/HoleMask", kDimOrder, true);
        auto* h = root->AddComponent<TutorialMaskHole>();
        h->hole = Ref<GameObject>(hole);
        h->mask = Ref<GameObject>(mask);
        return root;
    });

    Templates::Register(kPointer, [] {
        GameObject* root = GameObject::Create("TutorialHand");
        Sprite(root, "Tutorial/Hand", kPointerOrder, true)->sharedMaterial->SetColor(Color(1, 1, 1, 0));
        GameObject* sparksGo = GameObject::Create("Sparks", root->transform());
        auto* ps = sparksGo->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->emissionRate = 25;
        ps->startColor = Color(1, 0.95f, 0.6f, 1);
        ps->startSize = 0.22f;
        ps->startSpeed = 1.2f;
        ps->startLifetime = 0.5f;
        ps->direction = Vector2(0, -1);
        ps->spreadDegrees = 50;
        ps->maxParticles = 40;
        ps->sortingOrder = kPointerOrder - 1;
        auto* p = root->AddComponent<TutorialPointer>();
        p->sparks = Ref<ParticleSystem>(ps);
        return root;
    });

    Templates::Register(kText, [] {
        GameObject* root = GameObject::Create("TutorialText");
        GameObject* back = GameObject::Create("Background", root->transform());
        back->transform()->localPosition = Vector3(0, 0, 0.1f);
        Sprite(back, "Tutorial/Bubble", kBubbleOrder, false);
        GameObject* textGo = GameObject::Create("Text", root->transform());
        auto* t = textGo->AddComponent<TextMesh>();
        t->characterSize = 0.42f;
        t->color = Color(0.3f, 0.18f, 0.08f, 1);
        t->font = "DejaVuSans-Bold";
        t->anchor = TextAnchor::MiddleCenter;
        t->alignment = TextAlignment::Center;
        t->sortingOrder = kBubbleOrder + 1;
        t->text = " ";
        return root;
    });
}
}  // namespace TutorialTemplates
