#include "content/gameplay/HeroPowers.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/gameplay/GamePlayBuild.h"
#include "content/models/ModelKit.h"
#include "content/models/ModelTemplates.h"
#include "core/GameLayers.h"
#include "hero/BeamGlow.h"
#include "hero/DrawLineRenderer.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "missions/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Mathf.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Scene values of the rope, tried in the city: the downtown towers reach 125 m, so from the
// street across from one the aim to its top is about 130 m long, within the reach (the
// gameplay camera draws to 150 m). At 60 m/s a flight across a block (about 100 m, street to
// street) takes under two seconds, and one to the highest roof a little over two.
constexpr float kRopeReach = 140.0f;
constexpr float kRopeSpeed = 60.0f;
// Looking up to 60 degrees: from 70 m off a 125 m tower its top is in the middle of the view.
constexpr float kLookUpLimit = -60.0f;

// The spiral: a coil along +z from 0 to 1 that the rope stretches to 80 units as it flies.
constexpr int kSpiralTurns = 64;
constexpr int kSpiralPointsPerTurn = 8;
constexpr float kSpiralRadius = 0.16f;

constexpr Color kRopeColor{0.78f, 0.95f, 1.0f, 1.0f};
// The beam: a hot yellow core in a red glow that thins out towards its far end.
constexpr Color kBeamCore{1.0f, 0.92f, 0.6f, 1.0f};
constexpr Color kBeamHalo{1.0f, 0.25f, 0.05f, 0.4f};

engine::AudioClipPtr Clip(engine::Runtime& rt, const char* name) {
    const auto* clips = rt.FindService<engine::ClipLibrary>();
    return clips != nullptr ? clips->Find(name) : nullptr;
}

// A sound that plays each time its object is switched on.
void SoundOnShow(engine::Runtime& rt, GameObject& object, const char* clip, float volume) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->clip = Clip(rt, clip);
    source->volume = volume;
    source->outputAudioMixerGroup = "GameSound";
}

engine::LineRenderer* Line(GameObject& o, float width, Color color) {
    auto* line = o.AddComponent<engine::LineRenderer>();
    line->startWidth = width;
    line->endWidth = width;
    line->startColor = color;
    line->endColor = color;
    line->SetPositionCount(2);
    line->SetPosition(0, Vector3::zero());
    line->SetPosition(1, Vector3::zero());
    return line;
}

// The rope while it shoots out: a coil in the spiral's own space, stretched by its scale.
void BuildSpiral(GamePlayBuild& b, game::GlacivarPlayer& hero) {
    engine::Runtime& rt = b.runtime;
    GameObject* anchor = hero.SpiralParent.get();
    GameObject* spiral =
        rt.CreateObject("RopeSpiral", anchor != nullptr ? anchor->transform() : hero.transform());
    auto* coil = spiral->AddComponent<engine::LineRenderer>();
    coil->useWorldSpace = false;
    coil->startWidth = 0.09f;
    coil->endWidth = 0.05f;
    coil->startColor = kRopeColor;
    coil->endColor = {kRopeColor.r, kRopeColor.g, kRopeColor.b, 0.7f};
    constexpr int kPoints = kSpiralTurns * kSpiralPointsPerTurn + 1;
    std::vector<Vector3> points;
    points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kPoints - 1);
        const float angle = t * kSpiralTurns * 2.0f * engine::Mathf::PI;
        // The coil opens out from the hand over its first tenth.
        const float radius = kSpiralRadius * engine::Mathf::Clamp01(t * 10.0f);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle), t});
    }
    coil->SetPositions(points);
    spiral->SetActive(false);
    hero.RopeSpiral = spiral;
}

// The ice burst thrown from before the chest along the aim.
void BuildIceBurst(GamePlayBuild& b, game::GlacivarPlayer& hero) {
    engine::Runtime& rt = b.runtime;
    GameObject* burst = BuildModel(rt, hero.transform(), "IceBurst", "Effect");
    if (burst == nullptr) {
        return;
    }
    burst->transform()->SetLocalPosition({0.2f, 1.35f, 0.5f});
    SoundOnShow(rt, *burst, "iceThrow", 0.9f);
    burst->SetActive(false);
    hero.Effect = burst;
}

// The beam: a hot core drawn by the hero each frame and a wide glow laid along it, from the
// eyes; its end glows where the ray meets something, with sparks flying off.
void BuildEyeFire(GamePlayBuild& b, game::GlacivarPlayer& hero) {
    engine::Runtime& rt = b.runtime;
    GameObject* beam = rt.CreateObject("EyeFire", hero.transform());
    engine::LineRenderer* core = Line(*beam, 0.12f, kBeamCore);
    core->endWidth = 0.08f;
    GameObject* halo = rt.CreateObject("Glow", beam->transform());
    engine::LineRenderer* wide = Line(*halo, 0.34f, kBeamHalo);
    wide->endWidth = 0.2f;
    wide->endColor = {kBeamHalo.r, kBeamHalo.g, kBeamHalo.b, 0.0f};
    auto* follow = halo->AddComponent<game::BeamGlow>();
    follow->source = core;
    follow->glow = wide;
    beam->SetActive(false);
    hero.EyeFire = beam;
    hero.EyeFireLine = core;

    GameObject* flare = BuildModel(rt, nullptr, "RedFlare", "RedFlare");
    if (flare == nullptr) {
        flare = rt.CreateObject("RedFlare");
    }
    BuildModel(rt, flare->transform(), "BeamSparks", "Sparks");
    flare->SetActive(false);
    hero.RedFlare = flare;
}

// A puff of gold sparks at the hero's middle when a coin is picked up.
void BuildCoinSparkle(GamePlayBuild& b, game::GlacivarPlayer& hero) {
    engine::Runtime& rt = b.runtime;
    ModelKit& kit = ModelKit::Of(rt);
    GameObject* o = rt.CreateObject("CoinSparkle", hero.transform());
    o->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    o->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto* sparks = o->AddComponent<engine::ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->duration = 0.3f;
    sparks->burstCount = 24;
    sparks->rateOverTime = 0.0f;
    sparks->shapeAngle = 40.0f;
    sparks->shapeRadius = 0.3f;
    sparks->startSpeed = 3.5f;
    sparks->startLifetime = 0.6f;
    sparks->startSize = 0.25f;
    sparks->endSizeMultiplier = 0.2f;
    sparks->gravityModifier = 0.6f;
    sparks->startColor = {1.0f, 0.88f, 0.3f, 1.0f};
    sparks->endColor = {1.0f, 0.6f, 0.1f, 0.0f};
    sparks->maxParticles = 32;
    sparks->material = kit.Additive("CoinSpark", Color::white(), kit.Spark());
    hero.CoinParticle = sparks;
}

// Where the beam ends when it is not drawn to a helicopter: 30 m down the aim, so the beam
// crosses the middle of the view where the glow marks what it burns.
void RigBeamEnd(GamePlayBuild& b) {
    GameObject* camera = b.gameplayCamera;
    if (camera == nullptr) {
        return;
    }
    GameObject* end = b.runtime.CreateObject("EyeFireEndPoint", camera->transform());
    end->transform()->SetLocalPosition({0.0f, 0.0f, 30.0f});
    for (GameObject* hero : b.heroes) {
        if (auto* glacivar =
                hero != nullptr ? hero->GetComponent<game::GlacivarPlayer>() : nullptr) {
            glacivar->EyeFireEndPoint = end;
        }
    }
}

void RigRope(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    GameObject* camera = b.gameplayCamera;
    auto* rope = camera != nullptr ? camera->GetComponent<game::Player>() : nullptr;
    if (rope == nullptr) {
        return;
    }
    GameObject* line = rt.CreateObject("Rope", camera->transform());
    rope->Rope = Line(*line, 0.08f, kRopeColor);
    rope->MaximumDistanceToSetRope = kRopeReach;
    rope->Force = kRopeSpeed;
    rope->ropeLayerMask = engine::LayerMask::Layer(game::layers::RopeInteraction) |
                          engine::LayerMask::Layer(game::layers::Car) |
                          engine::LayerMask::Layer(game::layers::Enemy) |
                          engine::LayerMask::Layer(game::layers::Helicopter);
    rope->joyStick = b.hud->JoyStick;
    // The aim may rise high enough to reach a tower's top from across its street.
    if (auto* orbit = camera->GetComponent<engine::ThirdPersonCamera>()) {
        orbit->minPitch = kLookUpLimit;
    }
    // Until the hero in use lends its parts (0.2 s after the camera comes on), the first one's.
    if (GameObject* first = b.heroes[0]) {
        if (auto* hero = first->GetComponent<game::GlacivarPlayer>()) {
            rope->HeroPlayer = first;
            rope->SpiralParent = hero->SpiralParent;
            rope->RopeSpiral = hero->RopeSpiral;
            rope->LineStartPoint = hero->LineStartPoint;
            rope->PlayerAnimator = hero->PlayerAnimator;
        }
    }
    if (GameObject* button = b.hud->RopeButton.get()) {
        if (auto* click = button->GetComponent<engine::Button>()) {
            click->onClick.AddOperation(rope, "ThrowRope");
        }
    }
}

// The navigator's route, painted flat on the street in a bright blue.
void BuildRouteLine(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    GameObject* o = rt.CreateObject("RouteLine");
    o->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});  // facing up: the ribbon lies flat
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->alignment = engine::LineAlignment::TransformZ;
    line->startWidth = 1.6f;
    line->endWidth = 1.6f;
    line->startColor = {0.2f, 0.75f, 1.0f, 0.9f};
    line->endColor = {0.35f, 1.0f, 0.65f, 0.9f};
    line->SetPositionCount(0);
    auto* route = o->AddComponent<game::DrawLineRenderer>();
    route->line = line;
    route->doCreatePath = true;
    if (b.director != nullptr) {
        b.director->arrowNevigation = route;
    }
}

}  // namespace

void DressHeroPowers(GamePlayBuild& b, GameObject& hero) {
    auto* glacivar = hero.GetComponent<game::GlacivarPlayer>();
    if (glacivar == nullptr) {
        return;
    }
    BuildSpiral(b, *glacivar);
    BuildIceBurst(b, *glacivar);
    BuildEyeFire(b, *glacivar);
    BuildCoinSparkle(b, *glacivar);
    // A hero killed (by the bomb of the rope or the beam) loses the mission.
    if (auto* kit = hero.GetComponent<engine::ThirdPersonController>()) {
        kit->onDead.AddOperation(b.hud, "LevelFailed");
    }
}

void BuildHeroPowers(GamePlayBuild& b) {
    for (GameObject* hero : b.heroes) {
        if (hero != nullptr) {
            DressHeroPowers(b, *hero);
        }
    }
    RigRope(b);
    RigBeamEnd(b);
    BuildRouteLine(b);
}

}  // namespace content
