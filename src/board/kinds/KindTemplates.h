#pragma once

// Registers the templates and sprites of the tile effects and the special tile kinds that the
// board's own templates leave out: the egg, the temporary substitution, the sweep's trail, the
// colour bomb's arrows and puff, the blocker's layer break, the coach's appearance and the
// lifted butterfly of a scroll.
void RegisterKindTemplates();
