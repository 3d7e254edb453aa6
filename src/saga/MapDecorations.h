#pragma once

class GameObject;
struct ChapterLayout;

// The living decorations of a chapter: a deer and a stag that idle and react to taps, and a
// stream of fireflies drifting along a route.
namespace MapDecorations {
void AddTo(GameObject* chapterRoot, const ChapterLayout& layout);
}  // namespace MapDecorations
