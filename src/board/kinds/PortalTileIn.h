#pragma once
#include "board/objects/NormalTile.h"

class PortalTileOut;

// The entrance of a portal pair: a tile falling into its cell leaves below the linked exit.
class PortalTileIn : public NormalTile {
public:
    BOARD_OBJECT_KIND(PortalTileIn)
    COMPONENT_CLONE(PortalTileIn)

    Ref<PortalTileOut> portalOutLink;

    void SetPortalOutLink(PortalTileOut* out);
    PortalTileOut* GetPortalTileOutLink() const { return portalOutLink.get(); }
    void UpdateSprite() override;
};
