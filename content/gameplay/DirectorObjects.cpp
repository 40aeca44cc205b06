/*
 * Makes the director in one step and the objects it switches in another. BuildDirector has to run
 * first, because the second step and the foot controls dereference the director. The arrow also
 * needs the start position, which the city supplies.
 */
#include "content/gameplay/DirectorObjects.h"

#include "content/gameplay/GamePlayBuild.h"
#include "missions/ArrowFollowTarget.h"
#include "missions/LevelManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

// Returns an inactive object for the director to switch on; a null parent leaves it without one.
engine::GameObject* Group(engine::Runtime& rt, const char* name, engine::Transform* parent) {
    engine::GameObject* o = rt.CreateObject(name, parent);
    o->SetActive(false);
    return o;
}

}  // namespace

void BuildDirector(GamePlayBuild& b) {
    b.director = b.runtime.CreateObject("LevelManager")->AddComponent<game::LevelManager>();
}

void BuildDirectorObjects(GamePlayBuild& b) {
    engine::Runtime& rt = b.runtime;
    game::LevelManager& director = *b.director;
    engine::GameObject* traffic = rt.CreateObject("Traffic");
    director.cars1 = Group(rt, "cars1", traffic->transform());
    director.cars2 = Group(rt, "cars2", traffic->transform());

    director.tutorialMode = Group(rt, "tutorialMode", nullptr);
    // Free roaming switches off the third child of its first child (a piece of the
    // tutorial's set-up the free city does not want).
    engine::GameObject* openWorld = Group(rt, "openWorldMode", nullptr);
    engine::GameObject* setUp = rt.CreateObject("SetUp", openWorld->transform());
    // The order matters: "TutorialSigns" must stay third, since that position is what gets
    // switched off.
    for (const char* name : {"Traffic", "People", "TutorialSigns"}) {
        rt.CreateObject(name, setUp->transform());
    }
    director.openWorldMode = openWorld;

    engine::GameObject* arrow =
        engine::Resources::Of(rt).Instantiate(rt, "GuidanceArrow", b.startPosition, {});
    // Without the template a bare object takes its place, so the steps below always have an arrow.
    if (arrow == nullptr) {
        arrow = rt.CreateObject("Arrow");
    }
    arrow->name = "Arrow";
    arrow->AddComponent<game::ArrowFollowTarget>();
    arrow->SetActive(false);
    director.Arrow = arrow;
}

}  // namespace content
