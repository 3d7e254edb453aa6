/*
 * Announces that new levels are unlocked and offers a single button to go there. The template
 * builds the star, the sparks and the empty texts; Start fills in the texts, hooks the button and
 * starts the sparks. The button's handler goes through OnDefaultButtonPressed, so a press and the
 * base window's default action share one way out.
 */
#include "ui/dialogs/TheBallCongrats.h"
#include <string>
#include "app/fx/myTween.h"
#include "app/text/Locale.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "ui/UIManager.h"
#include "ui/buttons/UITextButton.h"
#include "ui/templates/WindowLook.h"

using namespace WindowLook;

void TheBallCongrats::Start() {
    UIInteractiveWindow::Start();
    if (TextMesh* t = title.get()) t->text = Locale::GetString("FEEDBACK_CASCADE");
    // This notice uses only the title and the second subtitle; the other two lines are blanked so
    // that no template text shows.
    if (TextMesh* t = subtitle.get()) t->text = std::string();
    if (TextMesh* t = subtitle2.get()) t->text = Locale::GetWrappedString("BALL_UNLOCK", 30);
    if (TextMesh* t = description.get()) t->text = std::string();
    if (UITextButton* b = buyButton.get()) {
        b->SetText(Locale::GetString("GO_NOW"));
        Ref<TheBallCongrats> self(this);
        // Handlers already on the button are dropped first, which leaves the one added below as
        // the only reaction to a press.
        b->OnPress.Clear();
        b->OnPress.Add([self] { if (self) self->OnDefaultButtonPressed(); });
    }
    if (myTween* fx = myTween::Instance()) {
        // The direct call switches the sparks off first; the second call then turns them on.
        // Swapping the two would let the switch-off come last.
        fx->ActivateParticleSystemDirect(gameObject(), false);
        fx->ActivateParticleSystem(gameObject(), true, 0.4f, 0.5f);
    }
}

void TheBallCongrats::OnDefaultButtonPressed() {
    // The map goes straight on to the second saga: the backdrop must not stay behind.
    force_close_overlay = true;
    StartClosing();
}

void TheBallCongrats::ScaleToScreen() { ScaleToScreenSmallerWhenWide(); }

void TheBallCongrats::RegisterTemplate() {
    Templates::Register(std::string(UIManager::kTemplateFolder) + "/TheBallCongrats", [] {
        GameObject* go = GameObject::Create("TheBallCongrats");
        auto* w = go->AddComponent<TheBallCongrats>();
        w->transitionInTime = 0.3f;
        w->transitionOutTime = 0.25f;
        w->autoLocalized = false;
        w->dimMask = AddDimMask(go);
        AddPanel(go, PanelSize::Medium);
        w->title = AddTitle(go, PanelSize::Medium, "");
        AddSprite(go, "Picture", "ui_star", {0, 1.6f, -0.5f})->transform()->localScale = {1.5f, 1.5f, 1};
        // Sparks round the star: held back while the window grows in, then started.
        auto* sparks = Child(go, "Sparks", {0, 1.6f, -0.6f})->AddComponent<ParticleSystem>();
        sparks->startLifetime = 0.9f;
        sparks->startSpeed = 0.8f;
        sparks->startSize = 0.2f;
        sparks->emissionRate = 14;
        sparks->shapeRadius = 0.9f;
        sparks->startColor = Color::FromBytes(255, 236, 150);
        sparks->sortingOrder = 3;
        w->subtitle = AddText(go, "Subtitle", "", {0, 0.4f, -1});
        w->subtitle2 = AddText(go, "Subtitle2", "", {0, -0.5f, -1});
        w->description = AddText(go, "Description", "", {0, -1.5f, -1}, 0.45f);
        auto* button = AddTextButton(go, "BuyButton", "green_button", "", {0, -3.1f, -1});
        w->buyButton = button;
        // One button fills both roles: Start labels and hooks it through buyButton, while
        // defaultButton is the field inherited from the base window.
        w->defaultButton = button;
        return go;
    });
}
