/*
 * Swaps a tile between its two blinkColors with a short animation on the cover child. Awake
 * prepares one frame list per colour, and ShowFrame draws from those lists for both the tile and
 * its cover. blinkColor locks the board and starts ChangeColors, which plays the new colour on the
 * cover, then gives the tile that colour, puts the following one on the cover and unlocks the
 * board.
 */
#include "board/kinds/BlinkingTile.h"
#include "app/audio/AudioList.h"
#include "app/audio/AudioManager.h"
#include "board/controller/BaseBoard.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {
const std::vector<std::string> kNoFrames;
}  // namespace

void BlinkingTile::Awake() {
    NormalTile::Awake();
    coverSprite.reset();
    if (Transform* t = transform())
        if (Transform* c = t->Find("cover")) coverSprite = Ref<SpriteRenderer>(c->gameObject()->GetComponent<SpriteRenderer>());
    // The order has to match TileColors, because Frames looks a colour up at its value minus one.
    const std::vector<std::string>* lists[5] = {&orangeFrames, &redFrames, &purpleFrames, &greenFrames, &blueFrames};
    for (size_t i = 0; i < 5; ++i) {
        std::vector<std::string> frames = *lists[i];
        // Without drawn frames the change holds the colour's own look for the same time.
        const std::string& plain = colorSprites[i + 1];
        // Five copies make index kRestFrame (4) valid and give the change four waits: 4 x 0.05 s =
        // 0.2 s at the default frame time.
        if (frames.empty() && !plain.empty()) frames.assign(kRestFrame + 1, plain);
        colorChangeFrames[i] = std::move(frames);
    }
    colorChangeFrames[5].clear();
}

// None gives index -1 and, like any value beyond the five colours, yields the empty list.
const std::vector<std::string>& BlinkingTile::Frames(TileColors c) const {
    int i = static_cast<int>(c) - 1;
    return i >= 0 && i < 5 ? colorChangeFrames[static_cast<size_t>(i)] : kNoFrames;
}

// With curColor 1 the next index is 2, past the end, so it wraps to 0.
TileColors BlinkingTile::NextColor() const {
    size_t next = static_cast<size_t>(curColor) + 1;
    return blinkColors[next < blinkColors.size() ? next : 0];
}

// A missing renderer or a frame outside the list leaves the current sprite in place.
void BlinkingTile::ShowFrame(SpriteRenderer* sr, TileColors c, int frame) const {
    const std::vector<std::string>& f = Frames(c);
    if (sr && frame >= 0 && frame < static_cast<int>(f.size())) sr->sprite = f[static_cast<size_t>(frame)];
}

// curColor is kept when valid, so a tile at 1 takes colorTwo at once.
void BlinkingTile::setBlinkColors(TileColors colorOne, TileColors colorTwo) {
    blinkColors = {colorOne, colorTwo};
    if (curColor < 0 || curColor > 1) curColor = 0;
    SetTileColor(blinkColors[static_cast<size_t>(curColor)]);
    ShowFrame(OwnSprite(), TileColor(), kRestFrame);
    ShowFrame(coverSprite.get(), NextColor(), 0);
}

void BlinkingTile::blinkColor() {
    BaseBoard* bb = baseBoard.get();
    Ref<BlinkingTile> self(this);
    if (bb) {
        bb->Lock();
        // Run on the board, the routine can still reach Unlock after the tile is gone.
        bb->StartRoutine(ChangeColors(self, Ref<BaseBoard>(bb)));
    } else {
        StartRoutine(ChangeColors(self, Ref<BaseBoard>()));
    }
}

Routine BlinkingTile::ChangeColors(Ref<BlinkingTile> self, Ref<BaseBoard> bb) {
    size_t frames = 0;
    float frameTime = 0.05f;
    TileColors now = TileColors::None;
    if (BlinkingTile* t = self.get()) {
        // The index moves on before the animation, while TileColor() keeps the old colour until
        // the frames have played.
        t->curColor = t->curColor + 1 >= static_cast<int>(t->blinkColors.size()) ? 0 : t->curColor + 1;
        AudioManager::PlaySfxIfRunning(t->curColor == 0 ? AudioManager::SoundList->blink_tile_A_sfx : AudioManager::SoundList->blink_tile_B_sfx);
        now = t->blinkColors[static_cast<size_t>(t->curColor)];
        frames = t->Frames(now).size();
        frameTime = t->animFrameTime;
    }
    // The last frame is left for the tile itself: five frames put 0 to 3 on the cover. Writing i +
    // 1 < frames also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < frames; ++i) {
        BlinkingTile* t = self.get();
        if (!t) break;
        t->ShowFrame(t->coverSprite.get(), now, static_cast<int>(i));
        co_await Seconds(frameTime);
    }
    if (BlinkingTile* t = self.get()) {
        t->SetTileColor(now);
        t->ShowFrame(t->OwnSprite(), now, static_cast<int>(frames) - 1);
        t->ShowFrame(t->coverSprite.get(), t->NextColor(), 0);
    }
    if (BaseBoard* b = bb.get()) b->Unlock();
}
