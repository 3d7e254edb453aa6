#pragma once
#include "board/objects/NormalTile.h"

class PortalTileIn;

// The exit of a portal pair: a tile that enters the pair comes out below it.
class PortalTileOut : public NormalTile {
public:
    BOARD_OBJECT_KIND(PortalTileOut)
    COMPONENT_CLONE(PortalTileOut)

    Ref<PortalTileIn> portalInLink;

    void SetPortalInLink(PortalTileIn* in);
    PortalTileIn* GetPortalTileInLink() const { return portalInLink.get(); }
    void UpdateSprite() override;
};
