/*
 * Fills the fields of a PlayUI and its LevelManager by hand, on top of the scene that HudScene
 * already builds. OpenOverlays runs the builders between BeginBuild and EndBuild and then steps
 * one frame; the overlay part goes on to the hero and the guns. The builders write through the
 * shared hud and director pointers, so both must exist before they run. What starts hidden or
 * shown is part of the setup, because tests judge the code by what it changes. The mission is
 * chosen before the scene is opened, as PlayCareer does.
 */
#pragma once

#include <string>

#include "missions/MyArrowLookAt.h"
#include "platform/input/Input.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Slider.h"
#include "tests/ui/HudSceneFixture.h"
#include "ui/GunShotEffects.h"

namespace game::testing {

// The small gameplay scene of HudSceneFixture.h with the overlays that interrupt play: the
// pause card, the settings panel with its toggles, pagers and slider, the gun shop with a
// hero holding a gun holder and a "Guns" template of three guns, the call and reward panels
// and the tutorial's hints, panels and markers, wired as the scene builder wires them.
class OverlayScene : public HudScene {
protected:
    // The service is added with the fixture, so it is there before a scene is built.
    OverlayScene() { input = &rt->AddService<engine::Input>(); }

    void OpenOverlays() {
        rt->BeginBuild();
        // The two managers come first because the builders below store into them. BuildOverlays
        // runs last: it hangs objects under MainPanel and joyStickObj and takes the hero from the
        // director's list, which have to be filled by then.
        director = Make("LevelManager")->AddComponent<LevelManager>();
        hud = Make("Canvas")->AddComponent<PlayUI>();
        BuildDirector();
        BuildInterface();
        BuildOverlays();
        rt->EndBuild();
        rt->Frame(kFrame);
    }

    // Makes the object inactive from the start, so a test that later finds it active knows that
    // the code under test showed it.
    engine::GameObject* Hidden(const std::string& name, engine::GameObject* parent = nullptr) {
        return Make(name, parent, false);
    }

    void BuildOverlays() {
        PlayUI& h = *hud;
        h.PauseButton = Make("PauseButton", h.MainPanel.get());
        h.totalEarningTextOnPause = MakeText("totalEarningTextOnPause");
        h.totalEarningTextSettings = MakeText("totalEarningTextSettings");
        // Settings.
        h.SettingsPanel = Hidden("SettingsPanel");
        // The list holds the addresses of the fields, so the loop fills the fields themselves. The
        // objects share one name and are told apart by field, not by a search for the name.
        for (PlayUI::ObjectRef* glow :
             {&h.SoundOnGlow, &h.SoundOffGlow, &h.SoundOnGlow1, &h.SoundOffGlow1, &h.MusicOnGlow,
              &h.MusicOffGlow, &h.MusicOnGlow1, &h.MusicOffGlow1}) {
            *glow = Hidden("Glow");
        }
        for (int i = 0; i < 6; ++i) {
            h.graphics.emplace_back(Hidden("Graphics" + std::to_string(i)));
        }
        h.particles = {Make("Spray"), Make("Mist")};
        h.realTimeLights = Make("Sun")->AddComponent<engine::Light>();
        // Entry 0 alone is active in each of the three lists, so the pagers start together on
        // their first page.
        for (int i = 0; i < 3; ++i) {
            h.controls.emplace_back(Make("Layout" + std::to_string(i), nullptr, i == 0));
            h.controlsObj.emplace_back(Make("UseLayout" + std::to_string(i), nullptr, i == 0));
            h.quality.emplace_back(Make("Quality" + std::to_string(i), nullptr, i == 0));
        }
        h.controlSensitivity = Make("Sensitivity")->AddComponent<engine::Slider>();
        h.controlSensitivity->SetMinValue(0.25f);
        h.controlSensitivity->SetMaxValue(2.0f);
        // The range is set first, so that 1 falls inside 0.25 to 2. Setting it without notifying
        // gives the slider its start value without running a change handler.
        h.controlSensitivity->SetValueWithoutNotify(1.0f);
        h.LanguageSelectionPanel = Hidden("LanguageSelectionPanel");
        h.privacyPolicy = Hidden("privacyPolicy");
        // Gun shop: the stage, its stand, a dot per gun, the panel's texts and buttons.
        h.ShopPanel = Hidden("ShopPanel");
        h.GunsAndCamera = Hidden("GunsAndCamera");
        h.GunsInstantiatePosition = Make("GunsInstantiatePosition");
        h.GunsInstantiatePosition->layer = 20;
        // One dot for each gun that RegisterGuns creates; the two counts have to change together.
        for (int i = 0; i < 3; ++i) {
            h.GunsInShopPanel.emplace_back(Hidden("Dot" + std::to_string(i)));
        }
        h.GunTypeText = MakeText("GunTypeText");
        h.GunPriceText = MakeText("GunPriceText");
        h.CashTextShopPanel = MakeText("CashTextShopPanel");
        h.DamageFillBar = Make("DamageFillBar")->AddComponent<engine::Image>();
        h.AccuracyFillBar = Make("AccuracyFillBar")->AddComponent<engine::Image>();
        h.ControlFillBar = Make("ControlFillBar")->AddComponent<engine::Image>();
        for (PlayUI::ObjectRef* o :
             {&h.OwnedText, &h.PriceObject, &h.BuyButton, &h.GunEquipButton}) {
            *o = Hidden("ShopPart");
        }
        h.NewGunUnlockedMsg = Make("NewGunUnlockedMsg");
        h.NoCashAvailableMsg = Make("NoCashAvailableMsg");
        // The two messages are active but scaled to nothing, so a test sees them appear by their
        // scale and not by their active state.
        h.NewGunUnlockedMsg->transform()->SetLocalScale(engine::Vector3::zero());
        h.NoCashAvailableMsg->transform()->SetLocalScale(engine::Vector3::zero());
        // The starting pair is the attack button shown and the shooting button hidden.
        h.AttackButton = Make("AttackButton");
        h.ShootingButton = Hidden("ShootingButton");
        BuildHero();
        RegisterGuns();
        // Call missions.
        h.callMissionPanal = Hidden("callMissionPanal");
        h.completeTaskReward = Hidden("completeTaskReward");
        h.taskRewardText = MakeText("taskRewardText");
        // Tutorial.
        for (PlayUI::ObjectRef* o :
             {&h.UseRopeImage, &h.UseJoystickImage, &h.UseEyeFireImage, &h.UseSnowBtnImage,
              &h.UseSprintImage, &h.UseJumpImage, &h.UseConvertImage, &h.UseAttackImage,
              &h.UseMapImage, &h.UseCarImage, &h.TutorialPanelForTutorialMode,
              &h.TutorialDescriptionPanel, &h.carTutorialPanal, &h.TutorialCompleteMainPanel,
              &h.TutorialCompletePanel, &h.RateUsOnTutorialPanel, &h.carCheckpoint, &h.checkPoint2,
              &h.UsecarCheckpoint2}) {
            *o = Hidden("TutorialPart");
        }
        h.TutorialDescriptionText = MakeText("TutorialDescriptionText");
        h.CarPickTutorialDescription = "Walk to the car.";
        h.CarParkingTutorialDescription = "Park it.";
        for (PlayUI::ObjectRef* o :
             {&h.RopeButton, &h.EyeFireButton, &h.snowThrowButton, &h.SprintButton, &h.JumpButton,
              &h.ConvertToHeroButton, &h.MiniMap, &h.MiniMapCamera, &h.CameraTargetCursor}) {
            *o = Make("Control");
        }
        Make("Handle", h.joyStickObj.get());
        Hidden("DragHint", h.joyStickObj.get());
        h.Heli = Make("Helicopter");
        h.Car = Make("TargetCar");
        h.checkPoint = Make("checkPoint");
        h.myArrow = Hidden("myArrow")->AddComponent<MyArrowLookAt>();
        h.tutorialObj = Make("tutorialObj");
        Make("HeroStart", h.tutorialObj.get());
        director->TutorialMode = Hidden("TutorialMode");
        // The checkpoint is active inside a hidden parent, so showing TutorialMode is enough to
        // bring it up.
        director->TutorialModeCheckPoint = Make("TutorialCheckPoint", director->TutorialMode.get());
        director->TutorialModeCarPickPoint = Hidden("TutorialModeCarPickPoint");
        director->TutorialModeCar = Hidden("PlayerCar");
        director->TutorialModeParkingPoint = Hidden("TutorialModeParkingPoint");
    }

    // The hero in use: a body the shop holds still and a hand that holds the gun.
    void BuildHero() {
        // The body is the director's first hero, so that list must not be empty here.
        engine::GameObject* body = director->GlacivarPlayers[0].get();
        // Without gravity the body keeps its height while a test runs for seconds.
        body->AddComponent<engine::Rigidbody>()->useGravity = false;
        // As a child of the body, the hand carries its gun along with the hero.
        hand = Make("GunHolder", body);
        shooter = body->AddComponent<engine::ShooterCombat>();
        shooter->gunHolder = hand;
        tracer = Make("Tracer", body)->AddComponent<engine::LineRenderer>();
        effects = body->AddComponent<GunShotEffects>();
        // The effects get the same shooter and tracer that the fixture keeps, so a test can drive
        // the one and read the other directly.
        effects->shooter = shooter;
        effects->tracer = tracer;
        // The combat hero and the first player are one object, so a change made through either is
        // seen through both.
        director->ThirdPersonHeroCombatAndShooter = body;
    }

    // Three guns in catalogue order, each a weapon with a muzzle that flashes.
    void RegisterGuns() {
        engine::Prefab guns;
        guns.name = "Guns";
        // The builder is stored and runs when the template is instantiated. It captures nothing,
        // so it can outlive this function.
        guns.build = [](engine::GameObject& root) {
            // The order of the names is the order of the children: the shotgun is gun 0, the
            // sniper 1 and the rifle 2, in step with the dots.
            for (const char* name : {"Type: ShotGun", "Type: Sniper", "Type: Rifle"}) {
                engine::GameObject* gun = root.runtime().CreateObject(name, root.transform());
                engine::GameObject* muzzle =
                    root.runtime().CreateObject("muzzle", gun->transform());
                auto* flash = muzzle->AddComponent<engine::ParticleSystem>();
                // The flash neither starts by itself nor repeats, so one that is playing was set
                // off by a shot.
                flash->playOnAwake = false;
                flash->loop = false;
                auto* weapon = gun->AddComponent<engine::ShooterWeapon>();
                weapon->muzzle = muzzle;
                weapon->range = 50.0f;
                // The guns start hidden, so creating the template puts none of them on show.
                gun->SetActive(false);
            }
        };
        engine::Resources::Of(*rt).Register(guns);
    }

    // Plays a career mission until its clock has started (at 8 s).
    void PlayCareer(int id) {
        // The mission has to be chosen before the scene is built. The 8.2 s leave a margin of 0.2
        // s after the clock's start.
        Choose(id);
        OpenOverlays();
        Run(8.2);
    }

    // Sets the balance and does not add to it: Pay(100) followed by Pay(50) leaves 50.
    void Pay(int coins) { gm->Currency = coins; }

    engine::Input* input = nullptr;
    // The pointers from here down stay null until OpenOverlays has run. They do not own their
    // objects, which belong to the scene.
    engine::GameObject* hand = nullptr;
    engine::ShooterCombat* shooter = nullptr;
    engine::LineRenderer* tracer = nullptr;
    GunShotEffects* effects = nullptr;
};

}  // namespace game::testing
