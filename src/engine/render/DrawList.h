#pragma once
#include <string>
#include <vector>
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/TextLayout.h"

class Component;

enum class DrawKind { Clear, Sprite, Text, Line, Particle, UIImage, UIText };

// One recorded drawing step. Coordinates are screen pixels, origin bottom left, y up.
// Everything is a plain value so the list outlives the frame's objects (screenshots).
struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    Ref<Component> source;       // the component that drew it (none once destroyed)
    std::string objectName;

    std::string sprite;          // sprite name; empty: a plain quad in `color`
    bool missingSprite = false;  // drawn as the placeholder
    Color color;                 // final tint (colour x material colour x group alpha)
    Color additive = Color::clear();   // light added on top of the tinted picture (emissive)
    Vector2 center;              // screen pixels
    Vector2 size;                // screen pixels, before rotation
    float rotation = 0;          // degrees, counter-clockwise
    bool flipX = false, flipY = false;

    // Text.
    std::string text;
    std::string font;
    float fontPixels = 0;        // em size on screen
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    Color outlineColor = Color::clear();

    // Lines: points in screen pixels, widths at both ends, colours at both ends.
    std::vector<Vector2> points;
    float startWidth = 0, endWidth = 0;
    Color endColor;

    Rect clip;                   // the camera's viewport; nothing is drawn outside it
    // The list is in drawing order. Layer and order are the renderer's own: a sorting group
    // above it ranks it with its group (see SortingGroup).
    float cameraDepth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float z = 0;
};

using DrawList = std::vector<DrawItem>;
