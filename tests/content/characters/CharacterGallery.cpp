// Pictures of the game's people for looking at them: a line-up of everyone standing and the
// clips caught mid-motion, each figure labelled. Not part of the game.
//
//   character_gallery OUT_DIR [WIDTHxHEIGHT]
//
// writes OUT_DIR/lineup-heroes.png, lineup-people.png, clips-moving.png, clips-powers.png,
// clips-riding.png and walk-cycle.png (run it under xvfb-run when there is no display).
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "content/characters/CityPeople.h"
#include "content/characters/HeroBodies.h"
#include "content/characters/PeopleKit.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Game time per frame, independent of how long drawing takes, so a clip is caught at the same
// moment on any machine.
constexpr float kStep = 1.0f / 60.0f;

// Stops a figure's clock once its state has played `at` seconds, so the picture catches the
// clip there.
class HoldAt : public engine::Component {
public:
    float at = 0.0f;
    void LateUpdate() override {
        auto* animator = GetComponent<engine::Animator>();
        // State time advances in frame steps, so the test is for reaching `at`, not for equality:
        // the figure stops on the first frame at or past it. Setting the speed to zero freezes
        // this figure alone while its neighbours play on to their own moments.
        if (animator != nullptr && animator->stateTime() >= at) {
            animator->speed = 0.0f;
        }
    }
};

// Builds one picture at a time, in a fixed order: Stage, then the figures and boxes with their
// poses, then Shoot, then Clear. Stage supplies the camera and canvas that Shoot needs to place
// the labels. The runtime and window are held by reference and must outlive the gallery.
class Gallery {
public:
    Gallery(engine::Runtime& rt, app::GameWindow& window) : rt_(rt), window_(window) {}

    // Takes down what Keep recorded and runs a frame, so the runtime can carry out the removal
    // before the next Stage makes a camera and canvas of the same names. The lists are emptied
    // too, or old pointers would be destroyed twice and old labels drawn again.
    void Clear() {
        for (GameObject* o : built_) {
            rt_.Destroy(o);
        }
        built_.clear();
        rt_.Frame(kStep);
        labels_.clear();
    }

    // Sets up the camera at `eye` facing `look`, a sun, the ground and an empty canvas. The fog
    // and ambient settings belong to the runtime and are not undone by Clear. Call it once per
    // picture, since camera_ and canvas_ then refer to the newest pair.
    void Stage(const Vector3& eye, const Vector3& look, float fov) {
        engine::RenderSettings& sky = engine::RenderSettings::Of(rt_);
        sky.fog = false;
        sky.ambientIntensity = 0.85f;
        GameObject* cam = Keep(rt_.CreateObject("Main Camera"));
        cam->tag = "MainCamera";
        cam->transform()->SetPosition(eye);
        cam->transform()->LookAt(look);
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->fieldOfView = fov;
        camera_->clearFlags = engine::CameraClearFlags::SolidColor;
        camera_->backgroundColor = {0.55f, 0.75f, 0.95f, 1.0f};
        GameObject* sun = Keep(rt_.CreateObject("Sun"));
        sun->transform()->SetEulerAngles({48.0f, 30.0f, 0.0f});
        sun->AddComponent<engine::Light>();
        // Centred at -0.05 and 0.1 thick, the slab has its top at height 0, where standing figures
        // put their feet.
        Box("Ground", {0.0f, -0.05f, 0.0f}, {80.0f, 0.1f, 80.0f}, {0.62f, 0.7f, 0.66f, 1.0f});
        canvas_ = Keep(rt_.CreateObject("Canvas"));
        canvas_->AddComponent<engine::RectTransform>();
        canvas_->AddComponent<engine::Canvas>();
    }

    // `at` is the box's centre and `size` becomes its scale. It gets a mesh and a material but no
    // collider, so it is scenery to look at.
    GameObject* Box(const char* name, Vector3 at, Vector3 size, Color color) {
        GameObject* o = Keep(rt_.CreateObject(name));
        o->transform()->SetPosition(at);
        o->transform()->SetLocalScale(size);
        o->AddComponent<engine::MeshFilter>()->mesh =
            engine::PrimitiveMesh::Create(engine::PrimitiveType::Box);
        o->AddComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Lit(color, name));
        return o;
    }

    // A person made by `dress` at `at`, turned by `yaw`, labelled.
    content::HumanoidModel Person(const std::string& label, Vector3 at, float yaw,
                                  const std::function<content::HumanoidModel(GameObject&)>& dress) {
        GameObject* root = Keep(rt_.CreateObject(label));
        root->transform()->SetPosition(at);
        root->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        content::HumanoidModel m = dress(*root);
        // Read after `dress`, which may have resized the root: at a scale of 0.8 the label sits
        // 1.8 above the feet instead of 2.25.
        Label(label, at + Vector3{0.0f, 2.25f * root->transform()->localScale().y, 0.0f});
        return m;
    }

    // The counterpart of Person for heroes: it returns the HeroModel, whose body.animator Pose
    // needs. `use` selects how the hero is dressed, and the label height is fixed, with no
    // allowance for scale.
    content::HeroModel Hero(const std::string& label, int index, content::HeroUse use, Vector3 at,
                            float yaw) {
        GameObject* root = Keep(rt_.CreateObject(label));
        root->transform()->SetPosition(at);
        root->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
        content::HeroModel m = content::DressHeroModel(*root, index, use);
        Label(label, at + Vector3{0.0f, 2.35f, 0.0f});
        return m;
    }

    // Plays `state` and holds it `at` seconds in.
    static void Pose(engine::Animator* animator, const char* state, float at,
                     const std::function<void(engine::Animator&)>& set = {}) {
        // The parameters go in before the state starts, so Fall, for example, begins with
        // IsGrounded already false.
        if (set) {
            set(*animator);
        }
        animator->Play(state);
        // HoldAt looks for the Animator on its own object, so it has to be added there and not on
        // the figure's root.
        animator->gameObject()->AddComponent<HoldAt>()->at = at;
    }

    // Just notes the text and its place in the world. Shoot makes the visible label once the
    // camera can project that place.
    void Label(const std::string& text, const Vector3& world) { labels_.push_back({text, world}); }

    // Runs the scene for `seconds`, adds the labels and saves the picture. `seconds` must exceed
    // the longest hold time among the figures, or that figure is pictured before its moment. The
    // frame count is rounded down, so 1.6 s gives about 96.
    void Shoot(const std::string& file, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            rt_.Frame(kStep);
        }
        for (const auto& [text, world] : labels_) {
            const Vector3 v = camera_->WorldToViewportPoint(world);
            // Labels are not passed to Keep. They hang under the canvas, which Clear destroys.
            GameObject* o = rt_.CreateObject("Label", canvas_->transform());
            auto* rect = o->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({240.0f, 40.0f});
            // Viewport positions run from 0 to 1, canvas positions from the centre in 1920 by 1080
            // units. A point at (0.75, 0.5) therefore lands at (480, 0).
            rect->SetAnchoredPosition({(v.x - 0.5f) * 1920.0f, (v.y - 0.5f) * 1080.0f});
            auto* t = o->AddComponent<engine::Text>();
            t->text = text;
            t->fontSize = 22;
            t->alignment = engine::TextAnchor::MiddleCenter;
            t->color = {0.05f, 0.1f, 0.2f, 1.0f};
        }
        // The label objects are new, so one more frame has to draw them before the picture is
        // taken.
        rt_.Frame(kStep);
        if (!window_.SaveScreenshot(file)) {
            // A failed picture is reported and the tour goes on with the next one. Standard output
            // carries just the paths that were written.
            std::fprintf(stderr, "could not write %s\n", file.c_str());
        } else {
            std::printf("%s\n", file.c_str());
        }
    }

private:
    // Records an object for Clear and hands it back, so creation and bookkeeping fit in one
    // expression. An object made without it, and not under a kept one, would stay in later
    // pictures.
    GameObject* Keep(GameObject* o) {
        built_.push_back(o);
        return o;
    }

    engine::Runtime& rt_;
    app::GameWindow& window_;
    engine::Camera* camera_ = nullptr;
    GameObject* canvas_ = nullptr;
    // Plain pointers to objects that live in the runtime, good until Clear.
    std::vector<GameObject*> built_;
    std::vector<std::pair<std::string, Vector3>> labels_;
};

void LineUpHeroes(Gallery& g, const std::string& dir) {
    g.Stage({0.0f, 1.7f, -7.2f}, {0.0f, 1.1f, 0.0f}, 40.0f);
    for (int i = 0; i < content::kHeroCount; ++i) {
        // Starting at -3.2 in steps of 1.6, the fifth figure stands at 3.2, which centres a row of
        // five. The yaw of 180 turns them towards the camera on the negative z side.
        content::HeroModel h =
            g.Hero(content::kHeroNames[static_cast<size_t>(i)], i, content::HeroUse::OnFoot,
                   {-3.2f + 1.6f * static_cast<float>(i), 0.0f, 0.0f}, 180.0f);
        (void)h;
    }
    g.Shoot(dir + "/lineup-heroes.png", 1.3f);
    g.Clear();
}

void Portraits(Gallery& g, const std::string& dir) {
    g.Stage({0.6f, 1.7f, -4.4f}, {0.0f, 1.15f, 0.0f}, 40.0f);
    g.Hero("Glacivar1", 0, content::HeroUse::OnFoot, {-1.2f, 0.0f, 0.0f}, 200.0f);
    g.Hero("Glacivar4", 3, content::HeroUse::OnFoot, {0.0f, 0.0f, 0.0f}, 160.0f);
    // The same seed as Walker3 in the walkers' line-up, so both pictures show the same person.
    g.Person("Walker3", {1.2f, 0.0f, 0.0f}, 190.0f,
             [](GameObject& r) { return content::DressWalker(r, 3u * 7919u); });
    g.Shoot(dir + "/portraits.png", 1.0f);
    g.Clear();
}

void LineUpPeople(Gallery& g, const std::string& dir) {
    using namespace content;
    struct Kind {
        const char* name;
        std::function<HumanoidModel(GameObject&)> dress;
    };
    // The order here is the order from left to right. Eleven entries at 1.2 apart run from -6.0 to
    // 6.0, so a further entry needs a new starting x to stay centred.
    const std::vector<Kind> kinds = {
        {"Gangster", [](GameObject& r) { return DressGangster(r, 3, false); }},
        {"GangsterGunman", [](GameObject& r) { return DressGangster(r, 8, true); }},
        {"Sniper", [](GameObject& r) { return DressSniper(r); }},
        {"SuicideBomber", [](GameObject& r) { return DressBomber(r, false); }},
        {"Terrorist", [](GameObject& r) { return DressBomber(r, true); }},
        {"Criminal", [](GameObject& r) { return DressCriminal(r, 5); }},
        {"Police", [](GameObject& r) { return DressPolice(r, 2); }},
        {"SchoolBoy", [](GameObject& r) { return DressSchoolBoy(r); }},
        {"Man", [](GameObject& r) { return DressRescued(r, false); }},
        {"Girl", [](GameObject& r) { return DressRescued(r, true); }},
        {"FiredBody", [](GameObject& r) { return DressFiredBody(r); }},
    };
    // One pass from the front and one from the side. Clear removes the people as well, so the
    // second pass dresses them anew.
    for (const float yaw : {180.0f, 110.0f}) {
        g.Stage({0.0f, 1.9f, -10.0f}, {0.0f, 1.0f, 0.0f}, 46.0f);
        for (size_t i = 0; i < kinds.size(); ++i) {
            g.Person(kinds[i].name, {-6.0f + 1.2f * static_cast<float>(i), 0.0f, 0.0f}, yaw,
                     kinds[i].dress);
        }
        // Comparing floats for equality works here because yaw is a copy of the very literal
        // 180.0f.
        g.Shoot(dir + (yaw == 180.0f ? "/lineup-people.png" : "/lineup-people-side.png"), 1.0f);
        g.Clear();
    }
    g.Stage({0.0f, 1.9f, -10.0f}, {0.0f, 1.0f, 0.0f}, 46.0f);
    for (int i = 0; i < 12; ++i) {
        // Counting from 1 keeps the seeds distinct and above zero: 7919, 15838 and so on up to
        // 95028.
        const auto seed = static_cast<uint32_t>(i + 1) * 7919u;
        g.Person("Walker" + std::to_string(i + 1),
                 {-6.6f + 1.2f * static_cast<float>(i), 0.0f, 0.0f}, 180.0f,
                 [seed](GameObject& r) { return DressWalker(r, seed); });
    }
    g.Shoot(dir + "/lineup-walkers.png", 1.0f);
    g.Clear();
}

// A row of heroes, each caught in one state, seen from a little to the side.
struct Caught {
    const char* state;
    float at;
    // Height of the figure's root above the ground, for states that happen in the air or on a
    // wall.
    float lift = 0.0f;
    // Parameters to apply before the state plays. Left empty, Pose skips the step.
    std::function<void(engine::Animator&)> set = {};
};

// Places one hero per entry, two units apart from x = -5, so six entries fill the row up to x = 5.
// More would run off to the right.
void Row(Gallery& g, const std::vector<Caught>& shots, const std::string& file) {
    g.Stage({3.0f, 2.3f, -10.0f}, {0.0f, 1.1f, 0.0f}, 42.0f);
    for (size_t i = 0; i < shots.size(); ++i) {
        const float x = -5.0f + 2.0f * static_cast<float>(i);
        // Held as a string so that the comparison with "Climb" is by text and not by pointer.
        const std::string state = shots[i].state;
        const bool climbing = state == "Climb";
        // The hero index wraps round: with five heroes the sixth column shows the first one again.
        // A climber keeps yaw 0 to face the wall, while the others turn to 120 for a view from the
        // side.
        content::HeroModel h =
            g.Hero(state, static_cast<int>(i) % content::kHeroCount, content::HeroUse::OnFoot,
                   {x, shots[i].lift, 0.0f}, climbing ? 0.0f : 120.0f);
        Gallery::Pose(h.body.animator, shots[i].state, shots[i].at, shots[i].set);
        if (climbing) {
            // The wall is 0.2 thick around z = 0.45, so its near face is at 0.35, just in front of
            // the climber at z = 0.
            g.Box("Wall", {x, 1.5f, 0.45f}, {1.6f, 3.0f, 0.2f}, {0.8f, 0.72f, 0.6f, 1.0f});
        }
    }
    // Longer than the latest moment asked of a row, which is Death at 1.3 s.
    g.Shoot(file, 1.6f);
    g.Clear();
}

// Riders on stand-ins for their vehicles: a seat and a wheel, a bike's body, a board.
struct Ride {
    const char* state;
    content::HeroUse use;
    float at;
    float seat;  // height the rider's pivot stands at
    std::function<void(engine::Animator&)> set = {};
};

// Like Row, but the rider's root is raised to `seat` and a simple prop is put beneath it according
// to `use`. A seat of 0 marks a clip of getting on, pictured without a vehicle.
void Riders(Gallery& g, const std::vector<Ride>& rides, const std::string& file) {
    using content::HeroUse;
    g.Stage({3.0f, 2.3f, -10.0f}, {0.0f, 1.0f, 0.0f}, 42.0f);
    for (size_t i = 0; i < rides.size(); ++i) {
        const float x = -5.0f + 2.0f * static_cast<float>(i);
        const Ride& r = rides[i];
        content::HeroModel h = g.Hero(r.state, static_cast<int>(i) % content::kHeroCount, r.use,
                                      {x, r.seat, 0.0f}, 120.0f);
        Gallery::Pose(h.body.animator, r.state, r.at, r.set);
        const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, 120.0f, 0.0f);
        // Turns an offset from the rider's own axes into the world and moves it to the column.
        // Heights count from the ground, not from the seat. The wheel's (0, 1, 0.6), turned by 120
        // degrees, ends up near (x + 0.52, 1, -0.3).
        const auto along = [&](Vector3 local) { return Vector3{x, 0.0f, 0.0f} + turn * local; };
        GameObject* prop = nullptr;
        if (r.use == HeroUse::HoverBoard && r.seat > 0.0f) {
            prop = g.Box("Board", along({0.0f, 0.25f, 0.0f}), {0.55f, 0.08f, 1.7f},
                         {0.2f, 0.7f, 0.95f, 1.0f});
        } else if (r.use == HeroUse::HoverBike && r.seat > 0.0f) {
            prop = g.Box("Bike", along({0.0f, 0.4f, 0.15f}), {0.4f, 0.55f, 1.8f},
                         {0.9f, 0.35f, 0.2f, 1.0f});
        } else if (r.use == HeroUse::HoverCar && r.seat > 0.0f) {
            prop = g.Box("Seat", along({0.0f, 0.22f, -0.05f}), {0.6f, 0.45f, 0.6f},
                         {0.3f, 0.3f, 0.35f, 1.0f});
            // Not stored in `prop`, because the shared rotation below would wipe out its tilt. The
            // product tilts the wheel by -30 in the rider's frame first and then turns it with the
            // rider.
            g.Box("Wheel", along({0.0f, 1.0f, 0.6f}), {0.38f, 0.38f, 0.05f},
                  {0.1f, 0.1f, 0.1f, 1.0f})
                ->transform()
                ->SetRotation(turn * engine::Quaternion::Euler(-30.0f, 0.0f, 0.0f));
        }
        // Null for the Display use and for a seat of 0, where nothing was built.
        if (prop != nullptr) {
            prop->transform()->SetRotation(turn);
        }
    }
    g.Shoot(file, 1.6f);
    g.Clear();
}

void WalkCycle(Gallery& g, const std::string& dir) {
    g.Stage({0.0f, 1.4f, -9.0f}, {0.0f, 1.0f, 0.0f}, 40.0f);
    for (int i = 0; i < 8; ++i) {
        // Side on, so the legs and arms can be seen swinging against each other.
        content::HeroModel h = g.Hero(std::to_string(i) + "/8", 0, content::HeroUse::OnFoot,
                                      {-5.25f + 1.5f * static_cast<float>(i), 0.0f, 0.0f}, 90.0f);
        // Spreads eight holds over 0.7 s: the fifth figure, i = 4, stops at 0.351 s. The extra
        // 0.001 keeps the first hold above zero, so that figure stops once its clip has begun to
        // move.
        Gallery::Pose(h.body.animator, "Locomotion", 0.7f * static_cast<float>(i) / 8.0f + 0.001f,
                      [](engine::Animator& a) { a.SetFloat("InputMagnitude", 1.0f); });
    }
    g.Shoot(dir + "/walk-cycle.png", 1.0f);
    g.Clear();
}

}  // namespace

// Returns 2 for unusable arguments, 1 when no window can be opened, and 0 after the tour.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: character_gallery OUT_DIR [WIDTHxHEIGHT]\n");
        return 2;
    }
    const std::string dir = argv[1];
    int width = 1280;
    int height = 720;
    // Both numbers must be read: "1920x1080" gives two, while "1920" gives one and is refused.
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "bad size %s\n", argv[2]);
        return 2;
    }
    // Declared before the window and the gallery, which refer to it, so it is destroyed after
    // them. Input comes before UiSystem, which is built on it.
    engine::Runtime rt;
    auto& input = rt.AddService<engine::Input>();
    rt.AddService<engine::UiSystem>(rt, input);
    rt.AddService<engine::PhysicsWorld>();
    app::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.requireDisplay = false;
    // Nobody watches these frames, so they need not wait for a monitor's refresh.
    options.vsync = false;
    std::string error;
    auto window = app::GameWindow::Open(rt, options, &error);
    if (window == nullptr) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 1;
    }
    Gallery g(rt, *window);
    Portraits(g, dir);
    LineUpHeroes(g, dir);
    LineUpPeople(g, dir);
    using Set = std::function<void(engine::Animator&)>;
    // Makes a setter that turns on one bool and also writes InputMagnitude, 0 unless given. The
    // captures are copies because the setter outlives this call. `name` is copied as a pointer, so
    // pass a string literal.
    const auto flag = [](const char* name, float magnitude = 0.0f) -> Set {
        return [name, magnitude](engine::Animator& a) {
            a.SetBool(name, true);
            a.SetFloat("InputMagnitude", magnitude);
        };
    };
    const Set airborne = [](engine::Animator& a) { a.SetBool("IsGrounded", false); };
    const Set walking = [](engine::Animator& a) { a.SetFloat("InputMagnitude", 0.4f); };
    const Set running = [](engine::Animator& a) { a.SetFloat("InputMagnitude", 1.0f); };
    // Entries read as state, hold time, lift and setter. Locomotion appears twice because
    // InputMagnitude tells the walk at 0.4 from the run at 1.0.
    Row(g,
        {{"Idle", 1.0f},
         {"Locomotion", 0.3f, 0.0f, walking},
         {"Locomotion", 0.18f, 0.0f, running},
         {"Sprint", 0.12f, 0.0f, flag("IsSprinting", 1.0f)},
         {"Jump", 0.25f, 0.5f, airborne},
         {"Fall", 0.4f, 0.8f, airborne}},
        dir + "/clips-moving.png");
    Row(g,
        {{"Land", 0.12f},
         {"Climb", 0.3f, 0.4f, flag("IsClimbing", 1.0f)},
         {"Punch", 0.19f},
         {"Hit", 0.08f},
         {"Death", 1.3f, 0.0f, flag("isDead")},
         {"KnockOut", 1.0f, 0.0f, flag("KnockedOut")}},
        dir + "/clips-fighting.png");
    // ThrowRope and ThrowIce appear twice with different hold times, to show an earlier and a
    // later moment of the same throw.
    Row(g,
        {{"Fly", 0.4f, 1.0f, flag("CanFly")},
         {"ThrowRope", 0.25f, 0.0f, flag("ThrowRope")},
         {"ThrowRope", 0.5f, 0.0f, flag("ThrowRope")},
         {"ThrowIce", 0.25f, 0.0f, flag("ThrowIce")},
         {"ThrowIce", 0.6f, 0.0f, flag("ThrowIce")},
         {"EyeFire", 0.5f, 0.0f, flag("IsStrafing")}},
        dir + "/clips-powers.png");
    // Death returns here at 0.55 s, well before the 1.3 s of the fighting picture, so the two show
    // different stages of it.
    Row(g,
        {{"Aim", 0.5f, 0.0f, flag("IsAiming")},
         {"Wave", 0.3f, 0.0f, flag("Idle")},
         {"Talking", 0.8f, 0.0f, flag("Talking")},
         {"Scream", 0.2f, 0.0f, flag("Scream")},
         {"Cower", 0.5f, 0.0f, flag("Cower")},
         {"Death", 0.55f, 0.0f, flag("isDead")}},
        dir + "/clips-waiting.png");
    using content::HeroUse;
    const Set driving = [](engine::Animator& a) { a.SetBool("DriveCar", true); };
    const Set jumpedOn = [](engine::Animator& a) { a.SetBool("Jump", true); };
    // Entries read as state, use, hold time, seat and setter. The seats above zero bring in the
    // matching chair and wheel, bike or board.
    Riders(g,
           {{"Drive", HeroUse::HoverCar, 1.0f, 0.45f, driving},
            {"BikeSit", HeroUse::HoverBike, 0.5f, 0.67f, jumpedOn},
            {"BikeLeanLeft", HeroUse::HoverBike, 0.5f, 0.67f, flag("HoverLeft")},
            {"HoverStand", HeroUse::HoverBoard, 0.5f, 0.3f, jumpedOn},
            {"HoverForward", HeroUse::HoverBoard, 0.5f, 0.3f, flag("HoverForward")},
            {"HoverThrowIce", HeroUse::HoverBoard, 0.55f, 0.3f, flag("ThrowIce")}},
           dir + "/clips-riding.png");
    // RopeSwing is raised by 0.6 yet gets no prop, since Display has none. It also has no setter,
    // so it plays on the parameters as they are.
    Riders(g,
           {{"HoverLeft", HeroUse::HoverBoard, 0.5f, 0.3f, flag("HoverLeft")},
            {"HoverJump", HeroUse::HoverBoard, 0.35f, 0.0f, jumpedOn},
            {"BikeMount", HeroUse::HoverBike, 0.4f, 0.0f, jumpedOn},
            {"CarEnter", HeroUse::HoverCar, 1.2f, 0.0f, driving},
            {"RopeSwing", HeroUse::Display, 0.5f, 0.6f},
            {"FlyUp", HeroUse::Display, 0.8f, 0.0f, flag("FlyUp")}},
           dir + "/clips-getting-on.png");
    WalkCycle(g, dir);
    return 0;
}
