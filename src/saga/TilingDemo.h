#pragma once

// A debug scene "tiling-demo": the tiling engine laying a patchwork of ground tiles that
// drifts slowly across the view.
void RegisterTilingDemo();
