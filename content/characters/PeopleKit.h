#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/characters/HumanoidControllers.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Runtime;
}

namespace content {

// Two material sets matching slot for slot (a hero's high and low quality looks).
struct MaterialSets {
    std::vector<std::shared_ptr<engine::Material>> high;
    std::vector<std::shared_ptr<engine::Material>> low;
};

// What every person of a runtime shares: low-poly part meshes, the materials of the city's
// clothes (one per colour, so the renderer draws all shirts of a colour together) and the
// animator controllers. Made on first use, one per runtime.
class PeopleKit {
public:
    static PeopleKit& Of(engine::Runtime& runtime);

    std::shared_ptr<engine::Mesh> Mesh(engine::PrimitiveType type);
    // A box of that size baked into its vertices, offset by `centre` (a part drawn by a joint
    // itself, which is never scaled).
    std::shared_ptr<engine::Mesh> SizedBox(const engine::Vector3& size,
                                           const engine::Vector3& centre);
    // A box 1 high whose top face is 1 x 1 and bottom face `bottomWidth` x `bottomDepth`,
    // centred on its origin, with flat faces: a trunk that narrows to the waist.
    std::shared_ptr<engine::Mesh> Taper(float bottomWidth, float bottomDepth);
    // A shared lit material of that colour; `glow` adds a little light of its own.
    std::shared_ptr<engine::Material> Cloth(const engine::Color& color, float smoothness = 0.2f,
                                            float glow = 0.0f);

    // The next look for a copy of a varied template (a "Walker"): a seeded sequence, so a run
    // that makes the same copies in the same order gets the same people.
    uint32_t NextSeed();

    // Sets kept under a name, empty until filled (a hero's, made once per runtime).
    MaterialSets& Sets(const std::string& name) { return sets_[name]; }

    std::shared_ptr<const engine::AnimatorController> Person(Mood mood);
    std::shared_ptr<const engine::AnimatorController> Rider(RiderVehicle vehicle, bool seated);
    std::shared_ptr<const engine::AnimatorController> MenuHero();
    std::shared_ptr<const engine::AnimatorController> Charred();

private:
    std::shared_ptr<const engine::AnimatorController> Controller(
        const std::string& key, std::shared_ptr<engine::AnimatorController> (*make)(int),
        int argument);

    std::map<int, std::shared_ptr<engine::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<engine::Mesh>> sized_;
    std::map<std::string, std::shared_ptr<engine::Material>> cloth_;
    std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers_;
    std::map<std::string, MaterialSets> sets_;
    uint32_t seed_ = 0x2545f491u;
};

}  // namespace content
