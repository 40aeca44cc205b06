#pragma once

#include <string>
#include <utility>

namespace game {

// One playable hero. The three floats (0..1) only feed the bars of the selection screen.
struct HeroItem {
    HeroItem() = default;
    HeroItem(int id, std::string name, bool isLocked, int price, float stamina, float power,
             float health)
        : Id(id),
          Name(std::move(name)),
          IsLocked(isLocked),
          Price(price),
          Stamina(stamina),
          Power(power),
          Health(health) {}

    int Id = 0;
    std::string Name;
    bool IsLocked = false;
    int Price = 0;
    float Stamina = 0.0f;
    float Power = 0.0f;
    float Health = 0.0f;
};

}  // namespace game
