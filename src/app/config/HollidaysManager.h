#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Dated themes from the configuration value "Hollydays": while one is active the board, windows,
// buttons and the loading overlay dress up.
class HollidaysManager {
public:
    struct Holliday {
        std::string name;
        int64_t start_time = 0;   // local date-time ticks
        int64_t end_time = 0;
        std::string board_name;
        bool disable_board_evolution = true;
        int environment_index = -1;
        std::string window_decorator_name;
        bool disable_window_evolution = true;
        std::string button_decorator_name;
    };

    static HollidaysManager* Instance();

    std::vector<Holliday> hollydays;

    void LoadHollidays();
    // From XML text (the configuration value), for tools and tests.
    void LoadHollidaysText(const std::string& xml);
    // The first theme in list order active now (start < now < end), or none.
    const Holliday* GetFirstActiveHollyday() const;

private:
    // Reads the list from the text, logging what is wrong with it.
    void ReadHollidays(const std::string& xml);
    // The list is asked for again at every intro and map start, from a configuration read once a
    // run: the same text gives the list it gave last time, unread and so without logging again
    // what is wrong with it.
    std::string lastText_;
    std::vector<Holliday> lastList_;
};
