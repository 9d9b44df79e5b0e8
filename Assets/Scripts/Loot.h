#pragma once
#include <string>
#include <utility>

// One row of the drop table: a pickup kind and the highest roll it takes part in.
struct Loot {
    std::string Name;
    int DropChance = 0;

    Loot(std::string name, int dropChance) : Name(std::move(name)), DropChance(dropChance) {}
};
