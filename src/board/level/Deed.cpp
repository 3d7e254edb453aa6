/*
 * Reads a level's goals from its layer properties, feeds board events to them and decides when the
 * level is won. LoadProperties builds the win conditions, OnTileDestroyed and OnTileSpawned pass
 * changes on to the tile goal, and CheckCompleted combines the conditions that exist. There is one
 * tile goal at a time, and the drop arrows depend on its kind.
 */
#include "board/level/Deed.h"
#include "board/level/Board.h"
#include "board/level/LevelNumbers.h"
#include "board/objects/NormalSlot.h"
#include "engine/render/SpriteRenderer.h"

namespace {

struct CountedKind {
    const char* name;
    BoardObjectKind kind;
    bool onlyPositive;   // the goal is made only for a value above 0
};

// Maps a property name to the kind it counts. The flag matters at 0: TargetGoalTiles with 0 makes
// no goal, while TargetSpiderTiles with 0 makes one with a target of 0.
constexpr CountedKind kDeedTileGoals[] = {
    {"TargetGoalTiles", BoardObjectKind::GoalTile, true},
    {"TargetStagTiles", BoardObjectKind::DeerTile, true},
    {"TargetLinkTiles", BoardObjectKind::LinkTile, true},
    {"TargetBlinkingTiles", BoardObjectKind::BlinkingTile, true},
    {"TargetSlotBreaks", BoardObjectKind::BreakableSlot, true},
    {"TargetMagicSlots", BoardObjectKind::ColorSlot, true},
    {"TargetSewSlots", BoardObjectKind::LinkSlot, true},
    {"TargetTrappedTiles", BoardObjectKind::TrappedTile, true},
    {"TargetBreakBlockers", BoardObjectKind::BlockerBreakTile, true},
    {"TargetPawTiles", BoardObjectKind::SpreaderTile, true},
    {"TargetSpiderTiles", BoardObjectKind::SpiderTile, false},
    {"TargetRibbons", BoardObjectKind::DressFragment, false},
    {"TargetCoachTiles", BoardObjectKind::Coach, false},
    {"TargetPumpkinTiles", BoardObjectKind::PumpkinTile, false},
};

}  // namespace

// Stops at the first bad property; conditions made from the properties before it stay set, so a
// false result means the deed may be half filled.
bool Deed::LoadProperties(const pugi::xml_node& layerNode, std::string& error) {
    pugi::xml_node props = layerNode.child("properties");
    if (!props) {
        error = "has no properties";
        return false;
    }
    for (pugi::xml_node p = props.child("property"); p; p = p.next_sibling("property")) {
        std::string name = p.attribute("name").value();
        pugi::xml_attribute valueAttr = p.attribute("value");
        int value = 0;
        // Checked before the name is looked at, so a property the deed does not use must also hold
        // an integer.
        if (!valueAttr || !LevelNumbers::ParseInt(valueAttr.value(), value)) {
            error = "property " + name + " is not a decimal int: \"" + std::string(valueAttr.value()) + "\"";
            return false;
        }
        bool known = false;
        for (const CountedKind& k : kDeedTileGoals) {
            if (name != k.name) continue;
            known = true;
            // A later match replaces an earlier tile goal, so the order in the level file decides.
            // A skipped value leaves the earlier goal alone: TargetLinkTiles 5 followed by
            // TargetPawTiles 0 still counts link tiles.
            if (!k.onlyPositive || value > 0)
                winConditionsTile = std::make_unique<WinConditionTiles>(k.kind, TileColors::None, value);
        }
        if (known) continue;
        if (name == "TargetScore") winConditionScore = std::make_unique<WinConditionScore>(value);
        else if (name == "TargetWishMagic") winConditionWishMagic = std::make_unique<WinConditionWishMagic>(value);
        else if (name == "TargetSpreadSlot") winConditionSpreadableSlot = std::make_unique<WinConditionSpreadableSlot>(value);
        else if (name == "ScrollRows") scroll = value;
        // other names are not the deed's business
    }
    return true;
}

void Deed::OnTileDestroyed(const BoardObject* t) {
    if (winConditionsTile) winConditionsTile->OnTileDestroyed(t);
}

void Deed::OnTileSpawned(const BoardObject* t, bool trapped_only) {
    if (!winConditionsTile) return;
    // With the flag set, a goal that counts trapped tiles is not told of the spawn; goals for
    // other kinds are.
    if (trapped_only && winConditionsTile->tileType == BoardObjectKind::TrappedTile) return;
    winConditionsTile->OnTileSpawned(t);
}

bool Deed::CheckCompleted() {
    // Answers true once, on the call that finds the goals met; later calls return false, so the
    // caller can react to true without its own guard.
    if (completed) return false;
    // The tile goal is required, while the others count only when present. A deed with just a
    // score target does not complete.
    completed = winConditionsTile && winConditionsTile->IsComplete() &&
                (!winConditionWishMagic || winConditionWishMagic->IsComplete()) &&
                (!winConditionSpreadableSlot || winConditionSpreadableSlot->IsComplete()) &&
                (!winConditionScore || winConditionScore->IsComplete());
    return completed;
}

bool Deed::ShowsDropArrows() const {
    return winConditionsTile && (winConditionsTile->tileType == BoardObjectKind::GoalTile ||
                                 winConditionsTile->tileType == BoardObjectKind::SpiderTile);
}

void Deed::CheckDropItem(Board* board) const {
    if (!board) return;
    const bool show = ShowsDropArrows();
    // The lowest row of the window: start 4 with 8 active rows gives row 11.
    const int row = board->StartActiveRows() + board->ActiveRows() - 1;
    // Arrows are switched off as well as on, but only in this row; those in other rows keep their
    // state.
    for (int c = 0; c < board->Cols(); ++c)
        if (NormalSlot* slot = board->SlotAt(row, c))
            if (SpriteRenderer* arrow = slot->arrowSprite.get()) arrow->SetEnabled(show);
}
