/*
 * Plays the headless game through the menu by script and prints to stderr where the hero, some
 * named places, the checkpoints and the buildings around them are. Its checks are only that the
 * script parses and that a city exists; the rest is output to read. The skip in the middle returns
 * from the test, so a run ends there and is reported as skipped. Below it stands a pilot run
 * towards the arrow's targets, which uses the same game and the hero position read above.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameScriptTarget.h"
#include "app/Script.h"
#include "app/ScriptDriver.h"
#include "autopilot/Pilot.h"
#include "autopilot/Travel.h"
#include "content/city/CityLayout.h"
#include "content/gameplay/CityData.h"
#include "hero/GlacivarPlayer.h"
#include "hero/Player.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelsData.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/nav/NavMesh.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "ui/PlayUI.h"

namespace fs = std::filesystem;
TEST(Explore, Mission1) {
    fs::path dir = "/tmp/ap/explore/dd";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the settings are complete on
    // disk before the game is built on the directory.
    std::ofstream(dir / "settings.json") << R"({"worldClockUrl": "http://127.0.0.1:9/"})";
    app::Options options;
    options.mode = app::RunMode::Headless;
    app::Game game(options, dir.string());
    app::Script script;
    std::string error;
    // The string pieces join into one script, even where a line is split between "wait " and "1".
    // The waits give each screen time to come up before the next click.
    ASSERT_TRUE(app::ParseScript(
        "wait 1\nclick @AcceptPrivacy\nwait 4\nclick @OnHeroSelectionPlayButtonClicked\nwait "
        "1\nclick @OnModeSelectionPlayButtonClicked\nwait 1\nclick "
        "@OnLevelSelectionPlayClicked\nwait 3\nclick @SwitchScene\nwait 9\n",
        script, error));
    app::GameScriptTarget target(game.runtime(), nullptr);
    app::ScriptDriver driver(std::move(script), "m", target);
    double t = 0;
    // The driver gets the game time already played, not the wall clock, so the waits in the script
    // pass at the pace of the frames. The singletons read below are looked up only after this
    // loop.
    while (driver.Step(t) == app::ScriptDriver::Status::Running) {
        game.runtime().Frame(1.0f / 60);
        t += 1.0 / 60;
    }
    auto* city = content::CityData::Find(game.runtime());
    ASSERT_NE(city, nullptr);
    auto hero = game::GlacivarPlayer::Instance->transform()->position();
    std::cerr << "hero " << hero.x << " " << hero.y << " " << hero.z << "\n";
    for (auto name : {"start", "shop", "shop.roof", "roof.22", "shop.entrance"}) {
        auto* p = city->FindPlace(name);
        // A name the city does not know gives null and is simply left out of the output.
        if (p)
            std::cerr << name << " " << p->position.x << " " << p->position.y << " "
                      << p->position.z << " h" << p->heading << "\n";
    }
    for (auto& cp : game::LevelsData::Instance->CheckPoints) {
        auto q = cp->transform()->position();
        std::cerr << cp->name << " " << q.x << " " << q.y << " " << q.z << "\n";
        for (auto& b : city->buildings) {
            // Only x and z are compared, so a checkpoint high above a roof and one at street level
            // both match. Comparing the printed y with the roof and tier heights tells them apart.
            if (b.footprint.Contains(q.x, q.z)) {
                std::cerr << "  building " << b.name << " roof " << b.roofHeight << " fp "
                          << b.footprint.minX << "," << b.footprint.minZ << " - "
                          << b.footprint.maxX << "," << b.footprint.maxZ << " tiers "
                          << b.tiers.size() << "\n";
                for (auto& tr : b.tiers)
                    std::cerr << "    tier " << tr.rect.minX << "," << tr.rect.minZ << " - "
                              << tr.rect.maxX << "," << tr.rect.maxZ << " " << tr.bottom << ".."
                              << tr.top << "\n";
            }
        }
    }
    for (auto& b : city->buildings) {
        float cx = b.footprint.centerX(), cz = b.footprint.centerZ();
        // Keeps buildings whose centre is less than 45 from x 96.7 and from z -233, a square and
        // not a circle. A centre at (120, -200) is 23.3 and 33 away and is printed; one at (150,
        // -233) is 53.3 away in x and is not.
        if (std::abs(cx - 96.7) < 45 && std::abs(cz + 233) < 45) {
            std::cerr << "near " << b.name << " roof " << b.roofHeight << " fp " << b.footprint.minX
                      << "," << b.footprint.minZ << " - " << b.footprint.maxX << ","
                      << b.footprint.maxZ << "\n";
        }
    }
    // GTEST_SKIP returns from the test body, so the lines after it do not run while it stands
    // here.
    GTEST_SKIP();
    auto& nav = game.runtime().Service<engine::NavMesh>();
    std::vector<engine::Vector3> corners;
    bool ok = nav.CalculatePath(
        hero, game::LevelsData::Instance->CheckPoints[0]->transform()->position(), corners);
    std::cerr << "path ok " << ok << " n " << corners.size() << "\n";
    for (auto& c : corners)
        std::cerr << "  " << c.x << " " << c.y << " " << c.z << "\n";
    autopilot::Pilot pilot(game.runtime());
    // The lambda captures nothing and takes the pilot as a parameter: a coroutine that outlives
    // its closure must not reach into captures.
    auto plan = [](autopilot::Pilot& p) -> autopilot::Task {
        for (int i = 0; i < 2; ++i) {
            // Gives the arrow up to 120 frames, two seconds, to show a target; with none by then
            // the plan ends as false.
            for (int k = 0; k < 120 && p.eyes.ArrowTarget() == nullptr; ++k)
                co_await autopilot::NextFrame();
            auto* tg = p.eyes.ArrowTarget();
            if (!tg)
                co_return false;
            std::cerr << "going to " << tg->name << "\n";
            bool reached = co_await autopilot::Reach(p, tg->transform()->position());
            std::cerr << "reach " << reached << " at t=" << p.Time() << "\n";
            // Waits up to 60 frames for the arrow to move on, so that the next round does not pick
            // the target just reached. The old pointer is only compared here, never followed.
            for (int k = 0; k < 60 && p.eyes.ArrowTarget() == tg; ++k)
                co_await autopilot::NextFrame();
        }
        co_return true;
    };
    autopilot::TaskRunner runner(plan(pilot));
    int frame = 0;
    // The cap is 9000 frames, 150 s of game time. Within a frame the hands are reset first, then
    // the skip click and the task act, and the game frame comes last to take in what they did.
    while (runner.running() && frame < 60 * 150) {
        pilot.hands.BeginFrame();
        if (pilot.hands.CanClick("OnSkipClick"))
            pilot.hands.Click("OnSkipClick");
        runner.Step();
        game.runtime().Frame(1.0f / 60);
        static int lastState = -1;
        {
            auto* r = game::Player::Instance;
            auto* h = game::GlacivarPlayer::Instance;
            // Packs five conditions into one number so that a single comparison notices a change
            // in any of them. Grounded with CanThrowRope set and nothing else gives 16 + 4 = 20. A
            // state is never negative, so the starting -1 makes the first frame print.
            int st = (r && r->SetRope) * 1 + h->IsInclimb * 2 + (r && r->CanThrowRope) * 4 +
                     (r && !r->RopeButtonCanClick) * 8 + h->controller->isGrounded * 16;
            if (st != lastState) {
                auto q = h->transform()->position();
                std::cerr << "  f" << frame << " state " << st << " pos " << q.x << " " << q.y
                          << " " << q.z << " target " << r->BuildingTargetPosition.x << " "
                          << r->BuildingTargetPosition.y << " " << r->BuildingTargetPosition.z
                          << "\n";
                lastState = st;
            }
        }
        // One line for every 60 frames, a second of game time; changes that come and go in between
        // show up in the state lines above.
        if (++frame % 60 == 0) {
            auto q = pilot.eyes.PlayerPosition();
            auto* r = game::Player::Instance;
            std::cerr << "t " << frame / 60 << " pos " << q.x << " " << q.y << " " << q.z
                      << " climb " << game::GlacivarPlayer::Instance->IsInclimb << " rope "
                      << (r ? r->SetRope : 0) << " fill "
                      << game::PlayUI::Instance->RopeFillBar->fillAmount() << " cp "
                      << game::GlacivarPlayer::Instance->CurrentCheckPoint << "\n";
        }
    }
    std::cerr << "result " << runner.result() << "\n";
    std::cerr << "streets " << city->streets.columns << "x" << city->streets.rows << " bounds "
              << city->bounds.minX << "," << city->bounds.minZ << " - " << city->bounds.maxX << ","
              << city->bounds.maxZ << "\n";
}
