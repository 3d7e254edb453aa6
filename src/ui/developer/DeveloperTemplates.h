#pragma once

// The testers' windows (level unlock pad, restore-identifier pad); reachable only when the
// game runs with --developer.
void RegisterDeveloperTemplates();
