#pragma once
#include "board/level/TileColors.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ParticleSystem;

// The burst of coloured chips, beams and a flash where a tile breaks. Tiles take one from the
// NormalTileExplosion pool and start it with their colour; it goes back to its pool by itself.
class TileBreakColors : public Behaviour {
public:
    // Names of the particle children on the template.
    static constexpr const char* kChipsOrange = "ChipsOrange";
    static constexpr const char* kChipsPurple = "ChipsPurple";
    static constexpr const char* kChipsRed = "ChipsRed";
    static constexpr const char* kChipsBlue = "ChipsBlue";
    static constexpr const char* kChipsGreen = "ChipsGreen";
    static constexpr const char* kChipsOrinth = "ChipsOrinth";
    static constexpr const char* kFlash = "Flash";
    static constexpr const char* kBeams = "Beams";

    Ref<ParticleSystem> psChipsOrange, psChipsPurple, psChipsRed, psChipsBlue, psChipsGreen, psChipsOrinth;
    Ref<ParticleSystem> psFlash, psBeams;
    int chipsAmount = 20;
    int beamsAmount = 15;
    float effectDuration = 0.6f;

    TileBreakColors() = default;
    COMPONENT_CLONE(TileBreakColors)

    void Awake() override;   // finds the particle children by name (copies find their own)
    // Taken from the pool: back after effectDuration even if nobody starts the burst.
    void OnEnable() override;

    void StartEffect(TileColors color);
    // The chips of that colour; tiles of no colour (and Total) get the colourless chips.
    ParticleSystem* getParticleSystem(TileColors color) const;

private:
    Routine ReturnToPool();
};
