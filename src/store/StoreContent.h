#pragma once

// Registers the store's window templates, its sprites and the burst trails, and puts the
// store behind the map's and the continue offer's hooks (again at every boot). Idempotent.
void RegisterStoreContent();
// The store behind the hooks of the map and the continue offer.
void InstallStoreBindings();
