/*
 * Builds the tutorial overlay's objects in code and registers each builder under a name from the
 * header. A builder creates a root, hangs child objects and renderers on it, wires up the root's
 * component where it has one, and returns the root. The draw orders stack the parts: dim at 100,
 * hole at 101, bubble and text at 110 and 111, sparks and hand at 119 and 120.
 */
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
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace TutorialTemplates {
namespace {
// With ownMaterial the renderer gets a newly created material; the hand's template below needs
// that, since it writes a colour through sharedMaterial straight away.
SpriteRenderer* Sprite(GameObject* go, const char* sprite, int order, bool ownMaterial) {
    auto* sr = go->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    if (ownMaterial) sr->sharedMaterial = Material::Create(sprite);
    return sr;
}

}  // namespace

void Register() {

    Templates::Register(kMask, [] {
        GameObject* root = GameObject::Create("TutorialMask");
        GameObject* dim = GameObject::Create("DimMask", root->transform());
        dim->transform()->localPosition = Vector3(0, 0, -1);
        Sprite(dim, "Tutorial/Dim", kDimOrder, true);
        auto* mask = root->AddComponent<TutorialMask>();
        mask->dimMask = Ref<GameObject>(dim);
        // The mask knows its openings by template name, so this must stay the name the hole is
        // registered under below.
        mask->holePrefab = kHole;
        dim->SetActive(false);
        return root;
    });

    Templates::Register(kHole, [] {
        GameObject* root = GameObject::Create("TutorialMaskHole");
        GameObject* hole = GameObject::Create("hole", root->transform());
        Sprite(hole, "Tutorial/Hole", kDimOrder + 1, false);
        // A sibling of the hole, not its child, so TutorialMaskHole can scale and place each
        // without moving the other.
        GameObject* mask = GameObject::Create("mask", root->transform());
        Sprite(mask, "Tutorial/HoleMask", kDimOrder, true);
        auto* h = root->AddComponent<TutorialMaskHole>();
        h->hole = Ref<GameObject>(hole);
        h->mask = Ref<GameObject>(mask);
        return root;
    });

    Templates::Register(kPointer, [] {
        // TutorialMaskHole skips objects whose name begins with TutorialHand; under another name,
        // a hand placed beneath a framed object would widen its opening.
        GameObject* root = GameObject::Create("TutorialHand");
        // Fully transparent until the pointer's loop starts raising the alpha.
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
        // At 25 a second, each living 0.5 s, about 13 are alive at once, well under this cap.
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
