/*
 * Drives a whole run of the game, from the main menu through the tutorial, the free-roaming calls
 * and the career missions asked for, and turns the results into an exit code. The host calls Step
 * once a frame, which advances the Run coroutine; Run awaits one routine per kind of play, and
 * these share PlayToTheEnd. That loop steps a mission's plan in a runner of its own while it
 * watches the mission state, the time limit and the notices on screen. Finished attempts pass
 * through Report into reports_, from which wins and exitCode are counted.
 */
#include "autopilot/Autopilot.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <vector>

#include "autopilot/Attacks.h"
#include "autopilot/CityMap.h"
#include "autopilot/Menus.h"
#include "autopilot/MissionPlans.h"
#include "autopilot/Walk.h"
#include "autopilot/plans/Plans.h"
#include "core/GameManager.h"
#include "core/LevelItem.h"
#include "hero/GlacivarPlayer.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace autopilot {
namespace {

constexpr double kIntroLimit = 45.0;    // real seconds for a mission to hand over control
constexpr double kAfterPlan = 8.0;      // game seconds to wait for the result once a plan ended
constexpr double kOverTime = 30.0;      // game seconds past a mission's clock before giving up
constexpr double kCallWait = 90.0;      // real seconds to wait for the city's next call
constexpr double kProgressEvery = 5.0;  // game seconds between progress lines
constexpr float kArmedNear = 20.0f;     // metres: armed people this close are dealt with
constexpr float kGetClear = 40.0f;      // metres walked away from them when the ice fails

// Seconds of the wall clock, for the progress lines only (play never reads it).
double WallSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

int MissionTime(int mission) {
    const game::GameManager* gm = game::GameManager::Instance();
    // Missions count from 1 and the list from 0, so mission 1 reads entry 0. An unknown mission
    // gets 150 seconds.
    if (gm != nullptr && mission >= 1 && mission <= static_cast<int>(gm->LevelsDataList.size())) {
        return gm->LevelsDataList[mission - 1]->TimeSeconds;
    }
    return 150;
}

// The clock of the mission chosen (a call copies a career mission's).
int SelectedTime() {
    const game::GameManager* gm = game::GameManager::Instance();
    return gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->TimeSeconds : 150;
}

// Armed people standing (not frozen, knocked out or gone) this close to the hero.
std::vector<engine::GameObject*> ArmedPeopleNear(Pilot& p, float within) {
    std::vector<engine::GameObject*> near;
    // A hero who is absent or riding gets an empty list, so no one is attacked or avoided then.
    if (p.eyes.Hero() == nullptr || p.eyes.Ridden() != nullptr) {
        return near;
    }
    const engine::Vector3 at = p.eyes.PlayerPosition();
    for (engine::GameObject* person : p.runtime.FindGameObjectsWithTag("Enemy")) {
        if (person->activeInHierarchy() && !Done(person) &&
            FlatDistance(person->transform()->position(), at) < within) {
            near.push_back(person);
        }
    }
    return near;
}

// Waits for the city's next call; meanwhile the hero deals with armed people close by (the
// gang's guards stand where some calls end, and a hero left among them is beaten down): the
// hero walks away from a group and ices one that follows.
Task WaitForACall(Pilot& p, double seconds) {
    // Measured in real time, so the wait ends even if the game clock stands still.
    const double until = p.RealTime() + seconds;
    while (p.RealTime() < until) {
        // The button is looked up by this exact spelling, here and in PlayCalls, so the strings
        // have to change together.
        if (p.hands.CanClick("AccpetCallMission")) {
            co_return true;
        }
        const game::GlacivarPlayer* hero = p.eyes.Hero();
        if (hero != nullptr && hero->controller && hero->controller->isDead()) {
            co_return false;  // the roaming has ended
        }
        const std::vector<engine::GameObject*> near = ArmedPeopleNear(p, kArmedNear);
        if (near.empty()) {
            co_await NextFrame();
            continue;
        }
        const float health =
            hero != nullptr && hero->controller ? hero->controller->currentHealth() : 0.0f;
        p.Note("call: " + std::to_string(near.size()) + " armed people near, health " +
               std::to_string(static_cast<int>(health)));
        // If the ice fails and no call has come, the code falls through and walks away from the
        // single person as it would from a group.
        if (near.size() == 1) {
            // One that follows the hero is iced; a group is walked away from.
            const bool iced = co_await IceThrowAt(p, near.front(), 8.0);
            if (iced || p.hands.CanClick("AccpetCallMission")) {
                continue;
            }
        }
        engine::Vector3 middle;
        for (const engine::GameObject* person : near) {
            middle += person->transform()->position();
        }
        middle = middle / static_cast<float>(near.size());
        const engine::Vector3 from = p.eyes.PlayerPosition();
        engine::Vector3 away = Flat(from - middle);
        // A hero standing right on the group's middle has no direction away from it and would
        // normalize a zero vector, so he backs off from where he faces. Otherwise, from x = 10
        // with the middle at x = 4, the direction is +x and the goal is x = 50.
        away = away.sqrMagnitude() > 1e-4f ? away.normalized() : p.eyes.PlayerFacing() * -1.0f;
        WalkOptions options;
        options.partial = true;
        options.seconds = 12.0;
        const bool walked = co_await WalkTo(p, from + away * kGetClear, options);
        if (!walked) {
            // A walk that fails may have used no frame, and without this the loop could spin in
            // place.
            co_await NextFrame();
        }
    }
    // The call may have come during the last walk, so the button is tested once more after time
    // runs out.
    co_return p.hands.CanClick("AccpetCallMission");
}

std::string SelectedName() {
    const game::GameManager* gm = game::GameManager::Instance();
    return gm != nullptr && gm->SelectedLevel ? gm->SelectedLevel->Name : std::string("?");
}

}  // namespace

std::string MissionReport::Line() const {
    return won ? name + " won in " + Seconds(seconds) + " s" : name + " not won: " + why;
}

Autopilot::Autopilot(engine::Runtime& runtime, AutoplayRequest request, std::ostream& out)
    : pilot_(runtime), watch_(pilot_), request_(std::move(request)), out_(out) {
    // The number of reports a full run should give: two missions, the tutorial and three calls
    // make 6. A negative number of calls counts as none.
    asked_ = request_.missions.size() + (request_.tutorial ? 1u : 0u) +
             static_cast<size_t>(std::max(0, request_.calls));
    // Run works from request_ and asked_, so it starts only once both are set.
    runner_.Start(Run());
}

Autopilot::~Autopilot() {
    // The coroutine is stopped first, so that nothing can press a button again after the release.
    runner_.Stop();
    pilot_.hands.LetGoOfEverything();
}

bool Autopilot::Step() {
    // The hands must open the frame before the coroutine acts, since the plans set their input
    // during the step.
    pilot_.hands.BeginFrame();
    return runner_.Step();
}

int Autopilot::wins() const {
    int n = 0;
    for (const MissionReport& r : reports_) {
        n += r.won ? 1 : 0;
    }
    return n;
}

// Zero needs a win for everything asked and exactly as many reports; two wins out of three give 3.
// Before the run has finished the result is normally 3 as well.
int Autopilot::exitCode() const {
    return static_cast<size_t>(wins()) == asked_ && reports_.size() == asked_ ? 0 : 3;
}

// Shows game time beside wall time, so a slow run can be told from a stuck one. It writes nothing
// when no progress stream is set.
void Autopilot::ProgressLine(const std::string& mission, double start, double realStart) {
    if (pilot_.progress == nullptr) {
        return;
    }
    const engine::Vector3 at = pilot_.eyes.PlayerPosition();
    const engine::GameObject* arrow = watch_.ArrowTarget();
    const game::GlacivarPlayer* hero = pilot_.eyes.Hero();
    const char* how = pilot_.eyes.Ridden() != nullptr                      ? " riding"
                      : hero == nullptr                                    ? " (no hero on foot)"
                      : hero->controller && hero->controller->lockMovement ? " (held still)"
                                                                           : "";
    char line[256];
    std::snprintf(line, sizeof line,
                  "%s: %.1f s played in %.1f s real, at (%.1f, %.1f, %.1f)%s, counter %d/%d, "
                  "clock %s, arrow %s",
                  mission.c_str(), pilot_.Time() - start, WallSeconds() - realStart, at.x, at.y,
                  at.z, how, watch_.CounterDone(), watch_.CounterTotal(), watch_.Clock().c_str(),
                  arrow != nullptr ? arrow->name.c_str() : "-");
    *pilot_.progress << line << std::endl;
}

void Autopilot::Report(MissionReport report) {
    out_ << report.Line() << std::endl;
    // The same line goes to the result stream and to the pilot's notes, which puts the outcome in
    // order among the notes of the play.
    pilot_.Note(report.Line());
    reports_.push_back(std::move(report));
}

Task Autopilot::Run() {
    if (!co_await ReachMainMenu(pilot_)) {
        for (const int m : request_.missions) {
            Report({"Level" + std::to_string(m), false, 0.0, "not reached"});
        }
    } else {
        if (request_.tutorial) {
            co_await PlayTutorialRun();
        }
        if (request_.calls > 0) {
            co_await PlayCalls();
        }
        for (size_t i = 0; i < request_.missions.size(); ++i) {
            // Passes on the mission that follows, or 0 after the last, so that the results screen
            // can be left by the right button.
            const int next = i + 1 < request_.missions.size() ? request_.missions[i + 1] : 0;
            co_await PlayCareerMission(request_.missions[i], next);
        }
    }
    out_ << "won " << wins() << " of " << asked_ << " missions" << std::endl;
    co_return exitCode() == 0;
}

Task Autopilot::PlayToTheEnd(Task plan, double limit, MissionReport& report) {
    // The reason is set ahead of the step it describes: "not reached" holds while the mission
    // loads, "stuck" once play has begun, and a win or a failure replaces it.
    report.why = "not reached";
    if (!co_await WaitUntil(
            pilot_, [this] { return watch_.State() != MissionState::Loading; }, kIntroLimit)) {
        co_return false;
    }
    // Taken after loading, so the intro counts neither towards the reported seconds nor towards
    // the limit.
    const double start = pilot_.Time();
    const double realStart = WallSeconds();
    double nextProgress = start;
    TaskRunner runner(std::move(plan));
    double planEnded = -1.0;
    report.why = "stuck";
    double accomplished = -1.0;  // when the accomplished banner first showed
    bool followed = false;       // the general plan took over from the mission's own
    while (true) {
        const MissionState state = watch_.State();
        // Keeps the first moment the banner showed. With play starting at 10, the banner at 70 and
        // the Won state at 74, the report says 60 seconds.
        if (accomplished < 0.0 && watch_.Accomplished()) {
            accomplished = pilot_.Time();
        }
        // The state is read before the plan is stepped, so a mission that has ended gets no
        // further input from its plan.
        if (state == MissionState::Won) {
            report.won = true;
            report.seconds = (accomplished >= 0.0 ? accomplished : pilot_.Time()) - start;
            report.why.clear();
            break;
        }
        if (state == MissionState::Failed || state == MissionState::TimeUp) {
            report.why = ToString(state);
            break;
        }
        if (pilot_.Time() >= nextProgress) {
            ProgressLine(report.name, start, realStart);
            nextProgress += kProgressEvery;
        }
        // Done ahead of the plan's step, so that a notice does not stay in the way of what the
        // plan wants to press.
        DismissNotices(pilot_);
        if (runner.running()) {
            const int overruns = runner.overruns();
            runner.Step();
            // The note is written only when the count first leaves zero, so a plan that overruns
            // again and again does not flood the log.
            if (runner.overruns() > overruns && overruns == 0) {
                pilot_.Note("plan: a loop that waits for nothing was given frames");
            }
        } else if (planEnded < 0.0) {
            pilot_.Note(std::string("plan ended ") + (runner.result() ? "done" : "unable"));
            // A plan that ends while the mission is still being played hands over once to the
            // general objectives plan. If that ends as well, or play is already over, the wait for
            // a result begins.
            if (!followed && state == MissionState::Playing) {
                // Not over yet: what the mission shows next may still be done.
                pilot_.Note("plan: following the objectives from here");
                runner.Start(FollowObjectives(pilot_, watch_));
                followed = true;
            } else {
                // Starts the kAfterPlan countdown. Being zero or more, it also keeps this branch
                // from running again.
                planEnded = pilot_.Time();
            }
        }
        const double now = pilot_.Time();
        // Two ways to give up: 8 seconds after the last plan ended, or the limit itself, which is
        // 180 seconds for a mission with a 150-second clock.
        if ((planEnded >= 0.0 && now - planEnded > kAfterPlan) || now - start > limit) {
            break;
        }
        co_await NextFrame();
    }
    // The plan may be cut off in mid-press, so it is stopped and then the buttons and sticks are
    // released for the menus that follow.
    runner.Stop();
    pilot_.hands.LetGoOfEverything();
    report.realSeconds = WallSeconds() - realStart;
    if (pilot_.progress != nullptr) {
        ProgressLine(report.name, start, realStart);
    }
    co_return report.won;
}

Task Autopilot::PlayCareerMission(int mission, int next) {
    MissionReport report;
    report.name = "Level" + std::to_string(mission);
    // After a win left through Next, the wanted mission is already loaded and is played from
    // there. A different mission in progress is quit first, because StartFromMenu begins at the
    // menu.
    if (!pilot_.eyes.InGamePlay() || watch_.MissionId() != mission) {
        if (pilot_.eyes.InGamePlay()) {
            co_await QuitToMenu(pilot_);
        }
        if (!co_await StartFromMenu(pilot_, Mode::Career, mission)) {
            report.why = "not reached";
            Report(report);
            co_return false;
        }
    }
    pilot_.Note("playing " + report.name);
    co_await PlayToTheEnd(PlanFor(mission)(pilot_, watch_), MissionTime(mission) + kOverTime,
                          report);
    Report(report);
    const MissionState state = watch_.State();
    if (state == MissionState::Won || state == MissionState::Failed ||
        state == MissionState::TimeUp) {
        // Next leads to the following mission, so it is used only after a win and only when that
        // mission is the one wanted. For missions 3, 4 and 7, winning 3 leaves through Next, and
        // winning 4 goes Home.
        const bool onward = report.won && next == mission + 1;
        co_await LeaveResults(pilot_, onward ? Leave::Next : Leave::Home);
    } else {
        // No result screen is up when the attempt was given up, so the mission itself has to be
        // quit.
        co_await QuitToMenu(pilot_);
    }
    co_return report.won;
}

Task Autopilot::PlayTutorialRun() {
    MissionReport report;
    report.name = "Tutorial";
    if (!co_await StartFromMenu(pilot_, Mode::Tutorial, 0)) {
        report.why = "not reached";
        Report(report);
        co_return false;
    }
    // The tutorial gets a fixed limit of 600 game seconds instead of one taken from a mission's
    // clock.
    co_await PlayToTheEnd(PlayTutorial(pilot_, watch_), 600.0, report);
    Report(report);
    if (watch_.State() == MissionState::Won) {
        co_await LeaveResults(pilot_, Leave::Next);  // the tutorial's Next is the menu
    } else {
        co_await QuitToMenu(pilot_);
    }
    co_return report.won;
}

Task Autopilot::PlayCalls() {
    if (!co_await StartFromMenu(pilot_, Mode::FreeRoaming, 0)) {
        // Reports the calls one by one even though none was tried, so the number of reports still
        // matches asked_.
        for (int i = 1; i <= request_.calls; ++i) {
            Report({"Call " + std::to_string(i), false, 0.0, "not reached"});
        }
        co_return false;
    }
    for (int i = 1; i <= request_.calls; ++i) {
        MissionReport report;
        report.name = "Call " + std::to_string(i);
        const bool rang = co_await WaitForACall(pilot_, kCallWait);
        // The button can vanish between the wait and the click, so a failed click is treated as no
        // call.
        if (!rang || !pilot_.hands.Click("AccpetCallMission")) {
            report.why = "no call came";
            Report(report);
            // Only this call is given up; the next pass waits up to another 90 seconds for one.
            continue;
        }
        // Read after accepting, since the name comes from the level selected by then; the time
        // limit below relies on the same order.
        report.name += " (" + SelectedName() + ")";
        co_await PlayToTheEnd(PlayCallMission(pilot_, watch_), SelectedTime() + kOverTime, report);
        Report(report);
        // The reward panel of a won call; roaming goes on.
        co_await WaitUntil(
            pilot_, [this] { return pilot_.hands.Click("CloseOpenWorldMission"); }, 10.0);
        if (watch_.State() == MissionState::Failed) {
            // A failed call ends the roaming: the calls left are not reached.
            for (int left = i + 1; left <= request_.calls; ++left) {
                Report({"Call " + std::to_string(left), false, 0.0, "not reached"});
            }
            // Leaves the loop rather than the routine, so that the quit to the menu still runs
            // before the career missions start.
            break;
        }
    }
    co_await QuitToMenu(pilot_);
    co_return true;
}

}  // namespace autopilot
