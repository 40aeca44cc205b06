#include "content/gameplay/GamePlayScene.h"

#include <memory>

#include "content/ContentData.h"
#include "content/ContentServices.h"
#include "content/LoadingScreen.h"
#include "content/UiFactory.h"
#include "content/characters/PeopleTemplates.h"
#include "content/city/CityBuilder.h"
#include "content/gameplay/CameraRig.h"
#include "content/gameplay/CityData.h"
#include "content/gameplay/CityLifeScene.h"
#include "content/gameplay/ControlsBuilder.h"
#include "content/gameplay/DirectorObjects.h"
#include "content/gameplay/GamePlayBuild.h"
#include "content/gameplay/HeroFreezables.h"
#include "content/gameplay/HeroRig.h"
#include "content/gameplay/HudOverlays.h"
#include "content/gameplay/HudPanels.h"
#include "content/gameplay/HudPictures.h"
#include "content/gameplay/MapPanel.h"
#include "content/gameplay/MissionBuilder.h"
#include "content/gameplay/MissionCalls.h"
#include "content/gameplay/ScreenOverlays.h"
#include "content/gameplay/VehicleBuilder.h"
#include "content/models/ModelTemplates.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "ui/PlayUI.h"

namespace content {
namespace {

// The city, and its layout kept for the scene's lifetime.
void BuildWorld(GamePlayBuild& b) {
    auto layout = std::make_shared<CityLayout>(BuildCity(b.runtime, DataFile("city.json")));
    engine::GameObject* keeper = b.runtime.CreateObject("CityData");
    keeper->AddComponent<CityData>()->layout = layout;
    b.city = layout.get();
    b.world = layout->root.get();
    b.startPosition = layout->start.position;
    b.startRotation = layout->start.rotation();
}

void BuildInterface(GamePlayBuild& b) {
    b.canvas = b.ui.Canvas("Canvas");
    b.hud = b.canvas->AddComponent<game::PlayUI>();
    b.hud->UICanvas = b.canvas->GetComponent<engine::Canvas>();
}

}  // namespace

void BuildGamePlay(engine::Runtime& runtime) {
    EnsureServices(runtime);
    RegisterModelTemplates(runtime);
    RegisterPeopleTemplates(runtime);
    PaintHudPictures(runtime);

    UiFactory ui(runtime);
    GamePlayBuild b{runtime, ui};
    // In the order each needs the last: the city places everything, the interface's controls
    // are what the cameras and heroes wire to, the overlays draw over all of it.
    BuildWorld(b);
    BuildDirector(b);
    BuildInterface(b);
    BuildControls(b);
    BuildCameras(b);
    BuildHeroes(b);
    BuildDirectorObjects(b);
    BuildMissions(b);
    BuildCallMissions(b);
    BuildVehicles(b);
    BuildMapPanel(b);
    BuildHud(b);
    BuildHudOverlays(b);
    BuildScreenOverlays(b);
    BuildCityLife(b);
    BuildLoadingScreen(ui, b.canvas->transform(), b.hud);
    // Last: whatever the builders made that the ice looks for becomes freezable.
    MakeSceneFreezable(b);
}

}  // namespace content
