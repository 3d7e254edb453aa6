/*
 * Ties the names of the game's sounds to the fields that hold their clips, and makes those sounds
 * available to the engine. Registration comes first: it hands the sound descriptions to the clip
 * registry and registers a template for the object that carries the component. When that template
 * is built, the component walks its table of names and fetches clips from the registry into its
 * own fields. The name is the only link between the two sides, so a description and its table row
 * must agree on it exactly.
 */
#include "app/audio/AudioList.h"
#include "app/audio/AudioListSounds.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClips.h"

// Builds a fresh table on each call, pairing a registry name with the address of the field it
// fills. A row sets exactly one of its two pointers: the second value for a single clip, the third
// for a list of variants. LoadClips relies on this, since it takes a null clip pointer to mean
// that the list pointer can be used. A new sound needs a row here, or LoadClips will not fill its
// field.
std::vector<AudioList::Entry> AudioList::Entries() {
    return {
        {"saga_map_fold_sfx", &saga_map_fold_sfx, nullptr},
        {"saga_map_unfold_sfx", &saga_map_unfold_sfx, nullptr},
        {"saga_map_advance_sfx", &saga_map_advance_sfx, nullptr},
        {"saga_map_levelselect_sfx", &saga_map_levelselect_sfx, nullptr},
        {"saga_map_leveldeselect_sfx", &saga_map_leveldeselect_sfx, nullptr},
        {"saga_map_newrating_sfx", &saga_map_newrating_sfx, nullptr},
        {"panel_in_sfx", &panel_in_sfx, nullptr},
        {"panel_out_sfx", &panel_out_sfx, nullptr},
        {"panel_displayscores_sfx", &panel_displayscores_sfx, nullptr},
        {"loading_panel_sfx", &loading_panel_sfx, nullptr},
        {"item_selected_sfx", &item_selected_sfx, nullptr},
        {"item_unselected_sfx", &item_unselected_sfx, nullptr},
        {"button_sfx", &button_sfx, nullptr},
        {"board_intro_sfx", &board_intro_sfx, nullptr},
        {"board_reshuffle", &board_reshuffle, nullptr},
        {"board_outro_sfx", &board_outro_sfx, nullptr},
        {"orinth_tile_layer_sfx", &orinth_tile_layer_sfx, nullptr},
        {"orinth_tile_remove_sfx", &orinth_tile_remove_sfx, nullptr},
        {"tarnished_tile_layer_sfx", &tarnished_tile_layer_sfx, nullptr},
        {"paw_tile_spread_sfx", &paw_tile_spread_sfx, nullptr},
        {"paw_tile_removed_sfx", &paw_tile_removed_sfx, nullptr},
        {"blink_tile_A_sfx", &blink_tile_A_sfx, nullptr},
        {"blink_tile_B_sfx", &blink_tile_B_sfx, nullptr},
        {"drop_tile_remove_sfx", &drop_tile_remove_sfx, nullptr},
        {"line_destroyer_spawn_sfx", &line_destroyer_spawn_sfx, nullptr},
        {"line_destroyer_activation_sfx", &line_destroyer_activation_sfx, nullptr},
        {"line_destroyer_connection_sfx", &line_destroyer_connection_sfx, nullptr},
        {"line_destroyer_upgrade_sfx", &line_destroyer_upgrade_sfx, nullptr},
        {"magic_shape_close_sfx", &magic_shape_close_sfx, nullptr},
        {"magic_shape_destroy_sfx", &magic_shape_destroy_sfx, nullptr},
        {"lasso_shape_close_sfx", &lasso_shape_close_sfx, nullptr},
        {"lasso_shape_destroy_sfx", &lasso_shape_destroy_sfx, nullptr},
        {"lasso_shape_effect_sfx", &lasso_shape_effect_sfx, nullptr},
        {"power_up_moves_sfx", &power_up_moves_sfx, nullptr},
        {"power_up_timer_sfx", &power_up_timer_sfx, nullptr},
        {"power_up_mibbet_sfx", &power_up_mibbet_sfx, nullptr},
        {"power_up_pimsy_sfx", &power_up_pimsy_sfx, nullptr},
        {"power_up_teddy_sfx", &power_up_teddy_sfx, nullptr},
        {"power_up_wrenlowe_sfx", &power_up_wrenlowe_sfx, nullptr},
        {"power_up_wishmagictile_sfx", &power_up_wishmagictile_sfx, nullptr},
        {"power_up_butterflytile_sfx", &power_up_butterflytile_sfx, nullptr},
        {"power_up_butterflytile_connect_sfx", &power_up_butterflytile_connect_sfx, nullptr},
        {"soot_slot_removed_sfx", &soot_slot_removed_sfx, nullptr},
        {"match_slot_removed_sfx", &match_slot_removed_sfx, nullptr},
        {"sew_slot_removed_sfx", &sew_slot_removed_sfx, nullptr},
        {"glim_rise_move_decrease_sfx", &glim_rise_move_decrease_sfx, nullptr},
        {"glim_rise_line_destroy_sfx", &glim_rise_line_destroy_sfx, nullptr},
        {"positive_text_appear_sfx", &positive_text_appear_sfx, nullptr},
        {"stag_move_sfx", &stag_move_sfx, nullptr},
        {"prince_change_color_sfx", &prince_change_color_sfx, nullptr},
        {"prince_combine_sfx", &prince_combine_sfx, nullptr},
        {"spider_enter_and_move_sfx", &spider_enter_and_move_sfx, nullptr},
        {"spider_one_turn_away_sfx", &spider_one_turn_away_sfx, nullptr},
        {"wheel_stop_on_prize", &wheel_stop_on_prize, nullptr},
        {"wheel_show_prize", &wheel_show_prize, nullptr},
        {"wheel_tick", &wheel_tick, nullptr},
        {"wheel_prize_explosion", &wheel_prize_explosion, nullptr},
        {"flags_fanfare", &flags_fanfare, nullptr},
        {"find_new_item", &find_new_item, nullptr},
        {"meet_quenna", &meet_quenna, nullptr},
        {"dust_float", &dust_float, nullptr},
        {"pumpkin_grow", &pumpkin_grow, nullptr},
        {"pumpkin_shrink", &pumpkin_shrink, nullptr},
        {"pumpkin_sequence", &pumpkin_sequence, nullptr},
        {"slipper_appear", &slipper_appear, nullptr},
        {"slipper_objective", &slipper_objective, nullptr},
        {"slipper_pop", &slipper_pop, nullptr},
        {"slipper_spin", &slipper_spin, nullptr},
        {"portal_in", &portal_in, nullptr},
        {"board_transformation_sfx", nullptr, &board_transformation_sfx},
        {"tile_connected_sfx", nullptr, &tile_connected_sfx},
        {"tile_removed_sfx", nullptr, &tile_removed_sfx},
        {"tile_fall_sfx", nullptr, &tile_fall_sfx},
        {"rating_star_sfx", nullptr, &rating_star_sfx},
        {"prince_move_sfx", nullptr, &prince_move_sfx},
        {"spider_web", nullptr, &spider_web},
        {"arrow_powerup", nullptr, &arrow_powerup},
        {"starfalls", nullptr, &starfalls},
        {"starfall_exposions", nullptr, &starfall_exposions},
    };
}

// Fills the fields through the pointers from Entries, so writing to an entry changes the component
// itself. It can run again: single clips are overwritten and lists are cleared before they are
// refilled, so no variant is added twice.
void AudioList::LoadClips() {
    for (const Entry& e : Entries()) {
        // A single clip is looked up under its bare name, and the result is stored as it comes,
        // without the warning that an empty list gets.
        if (e.clip) {
            *e.clip = AudioClips::Get(e.name);
            continue;
        }
        // A list takes "<name>_0", "<name>_1", ... for as long as they are registered.
        e.list->clear();
        // Numbering starts at 0 and must have no gaps. With "tile_fall_sfx_0", "_1" and "_3"
        // registered, the loop stops at i = 2 and the list holds two clips.
        for (int i = 0;; ++i) {
            std::string clipName = std::string(e.name) + "_" + std::to_string(i);
            if (!AudioClips::IsRegistered(clipName)) break;
            // A registered name that yields no clip is skipped without ending the search, so a
            // clip's position in the list can be lower than its suffix.
            if (AudioClipPtr clip = AudioClips::Get(clipName)) e.list->push_back(clip);
        }
        // Reached with an empty list when "_0" is not registered or when no registered variant
        // gave a clip; loading then goes on with the next entry.
        if (e.list->empty()) Debug::LogWarning(std::string("[Audio] the catalogue list ") + e.name + " is empty");
    }
}

// Must run before the template is built, because LoadClips finds list variants by asking which
// names are registered.
void RegisterAudioContent() {
    for (const auto& [name, description] : AudioListSounds()) AudioClips::Register(name, description);
    Templates::Register("Prefabs/AudioList", [] {
        GameObject* root = GameObject::Create("AudioList");
        // The clips are loaded as part of building the object, so whoever receives the root gets a
        // component whose fields have already been filled.
        root->AddComponent<AudioList>()->LoadClips();
        return root;
    });
}
