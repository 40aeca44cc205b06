#pragma once

#include <string>
#include <utility>

namespace game {

// One gun of the in-game shop. The three floats (0..1) only feed the bars of the shop.
struct GunItem {
    GunItem() = default;
    GunItem(int id, std::string name, bool isLocked, int price, float damage, float accuracy,
            float control)
        : Id(id),
          Name(std::move(name)),
          IsLocked(isLocked),
          Price(price),
          Damage(damage),
          Accuracy(accuracy),
          Control(control) {}

    int Id = 0;
    std::string Name;
    bool IsLocked = false;
    int Price = 0;
    float Damage = 0.0f;
    float Accuracy = 0.0f;
    float Control = 0.0f;
};

}  // namespace game
