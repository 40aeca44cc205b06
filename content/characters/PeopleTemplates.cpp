/*
 * Registers named builders that dress an empty root object as a kind of person. Registration only
 * stores the functions; looks are chosen when a builder runs. Builders that draw a seed share the
 * kit's one sequence, so the order in which they run decides who looks like what.
 */
#include "content/characters/PeopleTemplates.h"

#include <functional>
#include <string>

#include "content/characters/CityPeople.h"
#include "content/characters/PeopleKit.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

// Every call advances the shared sequence, so call it once per person built.
uint32_t Seed(engine::GameObject& root) {
    return PeopleKit::Of(root.runtime()).NextSeed();
}

}  // namespace

void RegisterPeopleTemplates(engine::Runtime& runtime) {
    engine::Resources& resources = engine::Resources::Of(runtime);
    const auto Add = [&resources](std::string name,
                                  std::function<void(engine::GameObject&)> build) {
        resources.Register({std::move(name), std::move(build)});
    };
    Add("Walker", [](engine::GameObject& r) { DressWalker(r, Seed(r)); });
    for (int i = 1; i <= kFixedWalkerLooks; ++i) {
        // The index is captured by value because the builder outlives the loop. It fixes the seed,
        // 23757 for Walker3, so these looks do not use up the shared sequence.
        Add("Walker" + std::to_string(i),
            [i](engine::GameObject& r) { DressWalker(r, static_cast<uint32_t>(i) * 7919u); });
    }
    // The seed is drawn inside the builder; drawn outside, every copy would get the same one.
    Add("Gangster", [](engine::GameObject& r) { DressGangster(r, Seed(r), false); });
    Add("GangsterGunman", [](engine::GameObject& r) { DressGangster(r, Seed(r), true); });
    Add("Sniper", [](engine::GameObject& r) { DressSniper(r); });
    Add("SuicideBomber", [](engine::GameObject& r) { DressBomber(r, false); });
    Add("Terrorist", [](engine::GameObject& r) { DressBomber(r, true); });
    Add("Criminal", [](engine::GameObject& r) { DressCriminal(r, Seed(r)); });
    Add("Police", [](engine::GameObject& r) { DressPolice(r, Seed(r)); });
    Add("SchoolBoy", [](engine::GameObject& r) { DressSchoolBoy(r); });
    Add("Man", [](engine::GameObject& r) { DressRescued(r, false); });
    Add("Girl", [](engine::GameObject& r) { DressRescued(r, true); });
    Add("FiredBody", [](engine::GameObject& r) { DressFiredBody(r); });
    Add(kChattingPairTemplate, [](engine::GameObject& r) { DressChattingPair(r, Seed(r)); });
}

}  // namespace content
