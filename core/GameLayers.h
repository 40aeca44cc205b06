#pragma once

#include <array>
#include <string_view>

namespace game {

// The object layers of the game's scenes. Rays and cameras select by layer: the rope aims at
// RopeInteraction (walls, roofs) and the vehicles' layers, the map cameras draw only MapPlane.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;  // what default rays skip
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int RopeInteraction = 8;
inline constexpr int Player = 9;
inline constexpr int PlayerGround = 10;  // the hero's own helpers that ground probes skip
inline constexpr int Car = 11;
inline constexpr int Enemy = 12;
inline constexpr int Helicopter = 13;
inline constexpr int MapPlane = 14;
inline constexpr int Ragdoll = 27;

struct Named {
    std::string_view name;
    int layer;
};
inline constexpr std::array<Named, 13> kNames{{
    {"Default", Default},
    {"TransparentFX", TransparentFX},
    {"Ignore Raycast", IgnoreRaycast},
    {"Water", Water},
    {"UI", UI},
    {"RopeInteraction", RopeInteraction},
    {"Player", Player},
    {"PlayerGround", PlayerGround},
    {"Car", Car},
    {"Enemy", Enemy},
    {"Helicopter", Helicopter},
    {"MapPlane", MapPlane},
    {"Ragdoll", Ragdoll},
}};

// The layer of that name, or -1.
inline int NameToLayer(std::string_view name) {
    for (const Named& n : kNames) {
        if (n.name == name) {
            return n.layer;
        }
    }
    return -1;
}
}  // namespace layers

}  // namespace game
