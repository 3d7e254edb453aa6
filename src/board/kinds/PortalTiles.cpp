#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Portals have no glow: only a selection butterfly, when the tile carries one, follows the
// selection.
void ShowSelection(BaseTile& t) {
    GameObject* b = t.selectedButterfly.get();
    if (!b) return;
    if (auto* sr = b->GetComponent<SpriteRenderer>()) sr->SetEnabled(t.isSelected);
    if (auto* anim = b->GetComponent<Animator>()) {
        anim->SetEnabled(t.isSelected);
        anim->SetTrigger("flap");
    }
}
}  // namespace

void PortalTileIn::SetPortalOutLink(PortalTileOut* out) { portalOutLink = Ref<PortalTileOut>(out); }
void PortalTileOut::SetPortalInLink(PortalTileIn* in) { portalInLink = Ref<PortalTileIn>(in); }
void PortalTileIn::UpdateSprite() { ShowSelection(*this); }
void PortalTileOut::UpdateSprite() { ShowSelection(*this); }
