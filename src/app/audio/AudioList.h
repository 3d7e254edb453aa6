#pragma once
#include <string>
#include <vector>
#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

// The effect-sound catalogue: one field per sound the game plays, filled on the
// "Prefabs/AudioList" template. Lists hold variants; the player of a list picks the entry.
class AudioList : public Behaviour {
public:
    AudioList() = default;
    COMPONENT_CLONE(AudioList)

    AudioClipPtr saga_map_fold_sfx, saga_map_unfold_sfx, saga_map_advance_sfx, saga_map_levelselect_sfx,
        saga_map_leveldeselect_sfx, saga_map_newrating_sfx;
    AudioClipPtr panel_in_sfx, panel_out_sfx, panel_displayscores_sfx, loading_panel_sfx;
    AudioClipPtr item_selected_sfx, item_unselected_sfx, button_sfx;
    AudioClipPtr board_intro_sfx, board_reshuffle, board_outro_sfx;
    std::vector<AudioClipPtr> board_transformation_sfx, tile_connected_sfx, tile_removed_sfx, tile_fall_sfx;
    AudioClipPtr orinth_tile_layer_sfx, orinth_tile_remove_sfx, tarnished_tile_layer_sfx;
    AudioClipPtr paw_tile_spread_sfx, paw_tile_removed_sfx;
    AudioClipPtr blink_tile_A_sfx, blink_tile_B_sfx, drop_tile_remove_sfx;
    AudioClipPtr line_destroyer_spawn_sfx, line_destroyer_activation_sfx, line_destroyer_connection_sfx,
        line_destroyer_upgrade_sfx;
    AudioClipPtr magic_shape_close_sfx, magic_shape_destroy_sfx;
    AudioClipPtr lasso_shape_close_sfx, lasso_shape_destroy_sfx, lasso_shape_effect_sfx;
    AudioClipPtr power_up_moves_sfx, power_up_timer_sfx, power_up_mibbet_sfx, power_up_pimsy_sfx, power_up_teddy_sfx,
        power_up_wrenlowe_sfx, power_up_wishmagictile_sfx, power_up_butterflytile_sfx,
        power_up_butterflytile_connect_sfx;
    std::vector<AudioClipPtr> rating_star_sfx;
    AudioClipPtr soot_slot_removed_sfx, match_slot_removed_sfx, sew_slot_removed_sfx;
    AudioClipPtr glim_rise_move_decrease_sfx, glim_rise_line_destroy_sfx, positive_text_appear_sfx;
    AudioClipPtr stag_move_sfx, prince_change_color_sfx, prince_combine_sfx;
    std::vector<AudioClipPtr> prince_move_sfx;
    AudioClipPtr spider_enter_and_move_sfx, spider_one_turn_away_sfx;
    std::vector<AudioClipPtr> spider_web, arrow_powerup;
    AudioClipPtr wheel_stop_on_prize, wheel_show_prize, wheel_tick, wheel_prize_explosion;
    AudioClipPtr flags_fanfare, find_new_item, meet_quenna, dust_float;
    std::vector<AudioClipPtr> starfalls, starfall_exposions;
    AudioClipPtr pumpkin_grow, pumpkin_shrink, pumpkin_sequence;
    AudioClipPtr slipper_appear, slipper_objective, slipper_pop, slipper_spin, portal_in;

    // Every entry by field name (lists once, with all their clips), for the catalogue's checks.
    struct Entry {
        const char* name;
        AudioClipPtr* clip;                   // single clips
        std::vector<AudioClipPtr>* list;      // lists
    };
    std::vector<Entry> Entries();

    // Fills every field from the clip registry (see AudioListSounds).
    void LoadClips();
};

// Registers "Prefabs/AudioList" and the descriptions of its sounds.
void RegisterAudioContent();
