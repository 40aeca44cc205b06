/*
 * Builds one scene with a component of each gameplay class, runs it, and checks what the classes
 * rely on in one another. That covers the static instance pointers, the operations and routines
 * found by name, and the state names. BuildScene creates the objects under one root and keeps
 * typed pointers to those the tests ask about later. The first test checks that the names resolve
 * and the instances are registered; the second destroys the scene and checks that the instances
 * are cleared. The instance pointers are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "city/CustomChase.h"
#include "city/FollowScript.h"
#include "city/GangsterWalk.h"
#include "city/HelicopterMoving.h"
#include "city/MoveTowardsPlayer.h"
#include "city/Patrol.h"
#include "city/PedestrianWalk.h"
#include "city/PoliceHelicopterController.h"
#include "city/WayPointsMovement.h"
#include "freezing/BigSignboardsIce.h"
#include "freezing/CarIce.h"
#include "freezing/CharacterIce.h"
#include "freezing/HelicopterIce.h"
#include "freezing/PropsIce.h"
#include "hero/CameraRotation.h"
#include "hero/CharctersMaterials.h"
#include "hero/DrawLineRenderer.h"
#include "hero/GlacivarPlayer.h"
#include "hero/InputHandler.h"
#include "hero/LookAt.h"
#include "hero/Player.h"
#include "hero/RopeButton.h"
#include "hero/StateManager.h"
#include "hero/TethrinPlayer.h"
#include "hero/fly.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/CheckLevelOnPunchingMission.h"
#include "missions/CollectCoins.h"
#include "missions/DestroyGameObject.h"
#include "missions/DestroyHuman.h"
#include "missions/DestroyObject.h"
#include "missions/LevelManager.h"
#include "missions/LevelsData.h"
#include "missions/MyArrowLookAt.h"
#include "missions/PlayerCar.h"
#include "missions/StopFire.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "services/MissionRewardScreen.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/LogCapture.h"
#include "ui/AnimateObj.h"
#include "ui/GameUI.h"
#include "ui/MoveMap.h"
#include "ui/PlayUI.h"
#include "ui/RateUs.h"
#include "vehicles/HoverBikeHelper.h"
#include "vehicles/HoverBikePlayer.h"
#include "vehicles/HoverBoardHelper.h"
#include "vehicles/HoverBoardPlayer.h"
#include "vehicles/HoverCar.h"
#include "vehicles/HoverCarPlayer.h"
#include "vehicles/HoverReadyChar.h"

namespace game {
namespace {

using engine::Component;
using engine::GameObject;

// Static pointers outlive the runtime whose components they point to, so one left over from
// another test would dangle or hide a failed registration. A class whose instance is checked below
// belongs in this list too.
void ResetInstances() {
    LevelsData::Instance = nullptr;
    LevelManager::Instance = nullptr;
    ArrowFollowTarget::Instance = nullptr;
    Player::Instance = nullptr;
    GlacivarPlayer::Instance = nullptr;
    TethrinPlayer::Instance = nullptr;
    DrawLineRenderer::instance = nullptr;
    HoverBoardPlayer::Instance = nullptr;
    HoverBikePlayer::Instance = nullptr;
    HoverCarPlayer::Instance = nullptr;
    PlayUI::Instance = nullptr;
    RateUs::instance = nullptr;
}

// One object per gameplay class under a single root, the way a scene builder places them.
class GameplayContractTest : public ::testing::Test {
protected:
    GameplayContractTest() { ResetInstances(); }
    // This body runs before the members are destroyed, so the pointers are already null when
    // runtime takes the remaining objects down.
    ~GameplayContractTest() override { ResetInstances(); }

    // Needs root to be set, since the new object is placed under it. The component is returned
    // with its own type so that BuildScene can keep it where a test needs it.
    template <class T>
    T* Add(const std::string& name) {
        T* component = runtime.CreateObject(name, root->transform())->AddComponent<T>();
        all.push_back(component);
        return component;
    }

    void BuildScene() {
        runtime.BeginBuild();
        // Created before any call of Add, which hangs its object under root. Destroying root later
        // takes the whole scene with it.
        root = runtime.CreateObject("GamePlay");
        levelsData = Add<LevelsData>("Level1");
        levelManager = Add<LevelManager>("LevelManager");
        Add<CollectCoins>("HoverCar/Collector");
        punching = Add<CheckLevelOnPunchingMission>("Enemy");
        Add<DestroyHuman>("EnemyWalking");
        Add<DestroyGameObject>("GangsterCar");
        Add<StopFire>("Fire");
        Add<PlayerCar>("PlayerCar");
        Add<DestroyObject>("Wreck");
        arrow = Add<ArrowFollowTarget>("Arrow");
        Add<MyArrowLookAt>("TutorialArrow");
        rope = Add<Player>("Main Camera");
        Add<RopeButton>("RopeButton");
        hero = Add<GlacivarPlayer>("Hero1");
        tethrin = Add<TethrinPlayer>("Hero2");
        Add<StateManager>("Character");
        Add<InputHandler>("CharacterInput");
        Add<CameraRotation>("OrbitCamera");
        Add<LookAt>("Girl");
        Add<fly>("Cloud");
        Add<CharctersMaterials>("Heroes");
        line = Add<DrawLineRenderer>("RouteLine");
        Add<HoverBoardHelper>("HoverBoardZone");
        board = Add<HoverBoardPlayer>("HoverBoardRider");
        Add<HoverBikeHelper>("HoverBikeZone");
        bike = Add<HoverBikePlayer>("HoverBikeRider");
        Add<HoverCar>("HoverCarZone");
        car = Add<HoverCarPlayer>("HoverCarDriver");
        Add<HoverReadyChar>("ReadyCar");
        carIce = Add<CarIce>("Car");
        Add<CharacterIce>("Gunman");
        Add<HelicopterIce>("Helicopter");
        Add<PropsIce>("Bench");
        Add<BigSignboardsIce>("Signboard");
        patrol = Add<Patrol>("TrafficCar");
        gangsterCar = Add<WayPointsMovement>("GangsterCarRoute");
        Add<PedestrianWalk>("Walker");
        Add<GangsterWalk>("Gangster");
        Add<HelicopterMoving>("MissionHelicopter");
        Add<PoliceHelicopterController>("PoliceHelicopter");
        Add<MoveTowardsPlayer>("ChaserCar");
        Add<CustomChase>("Pursuer");
        Add<FollowScript>("Follower");
        playUI = Add<PlayUI>("PlayUI");
        rateUs = Add<RateUs>("RateUs");
        Add<AnimateObj>("Blinker");
        Add<GameUI>("MapUI");
        Add<MoveMap>("MapPlane");
        runtime.EndBuild();
    }

    engine::Runtime runtime;
    GameObject* root = nullptr;
    std::vector<Component*> all;
    // Typed pointers are kept for the parts that the tests name afterwards; the other components
    // are there to be built and run. They stay null until BuildScene has been called.
    LevelsData* levelsData = nullptr;
    LevelManager* levelManager = nullptr;
    CheckLevelOnPunchingMission* punching = nullptr;
    ArrowFollowTarget* arrow = nullptr;
    // This is the Player component on the object named Main Camera, not one of the heroes: those
    // are hero and tethrin.
    Player* rope = nullptr;
    GlacivarPlayer* hero = nullptr;
    TethrinPlayer* tethrin = nullptr;
    DrawLineRenderer* line = nullptr;
    HoverBoardPlayer* board = nullptr;
    HoverBikePlayer* bike = nullptr;
    HoverCarPlayer* car = nullptr;
    CarIce* carIce = nullptr;
    Patrol* patrol = nullptr;
    WayPointsMovement* gangsterCar = nullptr;
    PlayUI* playUI = nullptr;
    RateUs* rateUs = nullptr;
};

TEST_F(GameplayContractTest, EveryClassBuildsRunsAndRegistersItsInstance) {
    {
        engine::LogCapture quiet;  // the controller parts log that their scene parts are missing
        BuildScene();
        // Fifty steps of 0.02 s give start-up code and updates time to run, with most references
        // between the components left unset.
        engine::testing::RunSeconds(runtime, 1.0, 0.02f);
    }
    // Compares addresses, so an instance must be the very component this scene added, not merely
    // something other than null.
    EXPECT_EQ(LevelsData::Instance, levelsData);
    EXPECT_EQ(LevelManager::Instance, levelManager);
    EXPECT_EQ(ArrowFollowTarget::Instance, arrow);
    EXPECT_EQ(Player::Instance, rope);
    EXPECT_EQ(GlacivarPlayer::Instance, hero);
    EXPECT_EQ(TethrinPlayer::Instance, tethrin);
    EXPECT_EQ(DrawLineRenderer::instance, line);
    EXPECT_EQ(HoverBoardPlayer::Instance, board);
    EXPECT_EQ(HoverBikePlayer::Instance, bike);
    EXPECT_EQ(HoverCarPlayer::Instance, car);
    EXPECT_EQ(PlayUI::Instance, playUI);
    EXPECT_EQ(RateUs::instance, rateUs);
    // The rewarded-video payment finds the results screen by its interface.
    EXPECT_EQ(runtime.FindObjectOfType<MissionRewardScreen>(), playUI);

    // Names the components schedule each other's operations by, and the routines they
    // start by name (a missing routine stops the run with its name).
    const std::vector<std::pair<Component*, const char*>> operations = {
        {levelsData, "DisableStart"},
        {levelsData, "DisableRealCamera"},
        {levelManager, "ShowCars1"},
        {levelManager, "SetArrowTarget"},
        {rope, "GetPlayer"},
        {rope, "StartExplosion"},
        {hero, "StartExplosion"},
        {patrol, "ResetRope"},
        {patrol, "ResetControl"},
        {gangsterCar, "ResetPosition"},
        {carIce, "FadeOut"},
        {punching, "DestroyNow"},
        {playUI, "DisableDescription"},
        {playUI, "LoadLevelManiMenu"},
        {car, "SetPlayerPosition"},
        {board, "StartJump"},
    };
    for (const auto& [component, name] : operations) {
        // Operations are looked up by string, so the compiler cannot notice a renamed or mistyped
        // one; the message prints the name that was not found.
        EXPECT_TRUE(component->HasOperation(name)) << name;
    }
    const std::vector<std::pair<Component*, const char*>> routines = {
        {levelManager, "EnableThirdPersonPlayerAndControls"},
        {rope, "GenerateRope"},
        {carIce, "FreezeWait"},
        {playUI, "TimeLeft"},
        {board, "DisableIceThrowAnimation"},
        {bike, "StartExit"},
    };
    for (const auto& [component, name] : routines) {
        // Starting a routine checks its name, and the run further down carries it through its
        // first steps in a scene where little is connected.
        component->StartCoroutine(name);
    }
    // Due after 0.1 s, well inside the half second that follows, so the delayed call is made by
    // name and not just queued.
    playUI->Invoke("DisableDescription", 0.1f);
    engine::testing::RunSeconds(runtime, 0.5, 0.02f);

    // The state name is that of the class, not of the object: hero sits on Hero1 and reports
    // GlacivarPlayer, rope sits on Main Camera and reports Player. The values are C strings, so
    // their text is compared rather than their addresses.
    EXPECT_STREQ(levelManager->StateName(), "LevelManager");
    EXPECT_STREQ(playUI->StateName(), "PlayUI");
    EXPECT_STREQ(hero->StateName(), "GlacivarPlayer");
    EXPECT_STREQ(rope->StateName(), "Player");
}

TEST_F(GameplayContractTest, InstancesAreClearedWithTheirSceneButNotByAnOlderCopy) {
    {
        // Keeps the messages about missing scene parts out of the test output while the scene is
        // built and run for a frame.
        engine::LogCapture quiet;
        BuildScene();
        runtime.Frame(0.02f);
    }
    // A second interface created later takes the place; destroying the first leaves it.
    runtime.BeginBuild();
    // Placed outside root, so that it survives the first interface and has to be destroyed
    // separately at the end.
    GameObject* newer = runtime.CreateObject("PlayUI2");
    auto* second = newer->AddComponent<PlayUI>();
    runtime.EndBuild();
    // A later copy takes over the instance as it is built, while the first one still exists.
    ASSERT_EQ(PlayUI::Instance, second);
    runtime.Destroy(playUI->gameObject());
    // Destruction is given a frame to take effect before the instance is read.
    runtime.Frame(0.02f);
    // A component may clear the instance only if it still points to itself; clearing it regardless
    // would leave the newer interface unreachable here.
    EXPECT_EQ(PlayUI::Instance, second);

    runtime.Destroy(root);
    runtime.Destroy(newer);
    runtime.Frame(0.02f);
    // ResetInstances is not called between the destruction and these checks, so the nulls come
    // from the components clearing their own pointers.
    EXPECT_EQ(LevelsData::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance, nullptr);
    EXPECT_EQ(ArrowFollowTarget::Instance, nullptr);
    EXPECT_EQ(Player::Instance, nullptr);
    EXPECT_EQ(GlacivarPlayer::Instance, nullptr);
    EXPECT_EQ(TethrinPlayer::Instance, nullptr);
    EXPECT_EQ(DrawLineRenderer::instance, nullptr);
    EXPECT_EQ(HoverBoardPlayer::Instance, nullptr);
    EXPECT_EQ(HoverBikePlayer::Instance, nullptr);
    EXPECT_EQ(HoverCarPlayer::Instance, nullptr);
    // Here it is the second interface that clears the pointer, since the first one left it alone.
    EXPECT_EQ(PlayUI::Instance, nullptr);
    EXPECT_EQ(RateUs::instance, nullptr);
}

}  // namespace
}  // namespace game
