/*
 * Sets up a navigation mesh with a floor and a central wall, and records log messages while a test
 * runs. The sink writes into the fixture's own lines, which Logged then searches.
 */
#include "NavTestScene.h"

namespace engine::test {
namespace {

void Capture(LogLevel level, std::string_view subsystem, std::string_view message, void* context) {
    auto* lines = static_cast<std::vector<std::pair<LogLevel, std::string>>*>(context);
    lines->emplace_back(level, std::string(subsystem) + ": " + std::string(message));
}

}  // namespace

NavTestScene::NavTestScene() {
    Log::SetSink(&Capture, &lines);
    navMesh = &runtime.AddService<NavMesh>();
    navMesh->AddGround(-10.0f, -10.0f, 10.0f, 10.0f);
    // AddBox takes a centre and full sizes, hence the doubled half extents.
    navMesh->AddBox({0.0f, 1.5f, 0.0f}, {kWallHalfX * 2.0f, 3.0f, kWallHalfZ * 2.0f},
                    NavMeshArea::NotWalkable);
}

NavTestScene::~NavTestScene() {
    // The sink holds a pointer to lines, which is destroyed after this body, so it must be
    // detached first.
    Log::SetSink(nullptr, nullptr);
}

NavMeshAgent* NavTestScene::MakeAgent(const Vector3& position, const std::string& name) {
    GameObject* object = runtime.CreateObject(name);
    object->transform()->SetPosition(position);
    return object->AddComponent<NavMeshAgent>();
}

bool NavTestScene::Logged(LogLevel level, const std::string& fragment) const {
    // The level must match exactly; the text needs only to contain the fragment, subsystem prefix
    // included.
    for (const auto& [l, text] : lines) {
        if (l == level && text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine::test
