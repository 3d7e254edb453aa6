#include "board/kinds/PortalTileIn.h"
#include "board/kinds/PortalTileOut.h"

void PortalTileIn::SetPortalOutLink(PortalTileOut* out) { portalOutLink = Ref<PortalTileOut>(out); }
void PortalTileOut::SetPortalInLink(PortalTileIn* in) { portalInLink = Ref<PortalTileIn>(in); }
