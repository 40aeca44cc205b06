#pragma once

#include <array>

namespace engine {
class Runtime;
}

namespace content {

// The people registered in engine::Resources by RegisterPeopleTemplates, so missions and
// the city copy them by name (a copy is "<name>(Clone)"; rename it when a name matters, as
// the rescue groups' "Man" and "Girl" do):
//   "Walker"          a new look for every copy (from the kit's seeded sequence)
//   "Walker1".."Walker12"  twelve fixed looks
//   "Gangster", "GangsterGunman" (a pistol, aiming), "Sniper", "SuicideBomber",
//   "Terrorist", "Criminal" (a document case), "Police", "SchoolBoy", "Man", "Girl",
//   "FiredBody" (the burnt body), "ChattingPair" (two people talking)
inline constexpr std::array<const char*, 12> kPeopleTemplateNames{
    "Walker",   "Gangster", "GangsterGunman", "Sniper", "SuicideBomber", "Terrorist",
    "Criminal", "Police",   "SchoolBoy",      "Man",    "Girl",          "FiredBody",
};
inline constexpr const char* kChattingPairTemplate = "ChattingPair";
inline constexpr int kFixedWalkerLooks = 12;

void RegisterPeopleTemplates(engine::Runtime& runtime);

}  // namespace content
