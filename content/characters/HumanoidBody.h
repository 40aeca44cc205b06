#pragma once

#include <array>
#include <memory>
#include <string>

#include "content/characters/HumanoidRig.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Vector3.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Runtime;
class Transform;
}  // namespace engine

namespace content {

class PeopleKit;

enum class Hair { None, Short, Long, Bun, Ponytail, Curly };
enum class Headwear { None, Cap, Bandana, PoliceCap, Beanie, Hood };
enum class Garment { TShirt, LongSleeve, Jacket, Suit, Dress, Uniform, Tank };

// What a person looks like. Colours come from the kit's shared clothes, so two people in
// the same colours share their materials.
struct BodyLook {
    float height = 1.0f;     // the model's scale; 1 is about 1.95 units tall
    float build = 1.0f;      // width of the trunk and the limbs
    float shoulders = 1.0f;  // width of the shoulders on their own
    bool female = false;
    bool child = false;  // a bigger head for the size
    engine::Color skin{0.93f, 0.76f, 0.62f, 1.0f};
    engine::Color top{0.3f, 0.5f, 0.8f, 1.0f};
    engine::Color inner{0.95f, 0.95f, 0.95f, 1.0f};  // the shirt under a jacket, a tie
    engine::Color bottom{0.2f, 0.25f, 0.35f, 1.0f};
    engine::Color shoes{0.15f, 0.12f, 0.1f, 1.0f};
    engine::Color hairColor{0.2f, 0.13f, 0.08f, 1.0f};
    engine::Color hatColor{0.8f, 0.1f, 0.1f, 1.0f};
    Hair hair = Hair::Short;
    Headwear headwear = Headwear::None;
    Garment garment = Garment::TShirt;
    bool shorts = false;
    bool skirt = false;  // a skirt of the bottom colour, legs bare below it
    bool eyes = true;    // dots for eyes (heroes wear a mask instead)
};

// The materials a body is dressed in; BuildHumanoid makes one from the look's colours out of
// the kit's shared clothes, heroes bring their own.
struct BodyPalette {
    std::shared_ptr<engine::Material> skin, top, bottom, shoes, hands;
};

// A person's model as built: the model object with its Animator, its joints by index, and
// the two holders of HumanoidRig.h.
struct HumanoidModel {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::GameObject* markers = nullptr;
    engine::GameObject* effects = nullptr;
    std::array<engine::GameObject*, kHumanoidJointCount> joints{};

    engine::Transform* joint(HumanoidJoint j) const;
};

// Builds the joints of a person under `root` (posed at rest: standing straight, arms down),
// dresses them as `look` says, scales the root to the look's height and gives it an Animator
// with `controller`.
HumanoidModel DressHumanoid(engine::GameObject& root, const BodyLook& look,
                            std::shared_ptr<const engine::AnimatorController> controller,
                            const BodyPalette* palette = nullptr);
// The same on a new object under `parent`.
HumanoidModel BuildHumanoid(engine::Runtime& runtime, engine::Transform* parent,
                            const BodyLook& look,
                            std::shared_ptr<const engine::AnimatorController> controller,
                            const std::string& name = "Model",
                            const BodyPalette* palette = nullptr);

// One body part: a primitive mesh on a child of `joint`, placed and sized in the joint's
// axes. Returns the part.
engine::GameObject* AddPart(PeopleKit& kit, engine::GameObject* joint, const std::string& name,
                            engine::PrimitiveType type, const engine::Vector3& position,
                            const engine::Vector3& size, std::shared_ptr<engine::Material> material,
                            const engine::Vector3& euler = {});

// The same with a mesh of the kit's own (a taper).
engine::GameObject* AddPart(engine::GameObject* joint, const std::string& name,
                            std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                            const engine::Vector3& size, std::shared_ptr<engine::Material> material,
                            const engine::Vector3& euler = {});

}  // namespace content
