#pragma once
#include <string>

// One achievement: what it shows, its progress and whether it has been earned.
struct Achievement {
    std::string icon;  // picture name
    std::string display;
    std::string description;
    std::string ID;
    int current = 0;
    int goal = 1;
    bool unlocked = false;
    bool hidden = false;
};
