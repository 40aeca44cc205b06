/*
 * Turns the planned rings and routes into point objects under one "WayPoints" root. Both go
 * through MakeLoop; rings then get linked traffic nodes as well.
 */
#include "content/city/CitySceneParts.h"
#include "platform/kits/TrafficNode.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"

namespace content {
namespace {

void MakeLoop(engine::Runtime& runtime, WayPointLoop& loop, engine::Transform* parent) {
    engine::GameObject* root = runtime.CreateObject(loop.name, parent);
    loop.root = root;
    // Dropping old entries keeps objects[k] matched to points[k] if the loop is built again.
    loop.objects.clear();
    for (size_t k = 0; k < loop.points.size(); ++k) {
        engine::GameObject* point =
            runtime.CreateObject("Point" + std::to_string(k + 1), root->transform());
        point->transform()->SetPosition(loop.points[k]);
        // Each point looks towards the next, which is the way traffic goes.
        const engine::Vector3 next = loop.points[(k + 1) % loop.points.size()];
        const engine::Vector3 d = next - loop.points[k];
        // Height is ignored so points stay upright. Points at the same x and z give no direction
        // to look in, so the rotation is left as created.
        if (d.x != 0.0f || d.z != 0.0f) {
            point->transform()->SetRotation(engine::Quaternion::LookRotation({d.x, 0.0f, d.z}));
        }
        loop.objects.emplace_back(point);
    }
}

}  // namespace

void BuildWayPointObjects(engine::Runtime& runtime, CityLayout& city) {
    engine::GameObject* root = runtime.CreateObject("WayPoints");
    city.wayPoints = root;
    for (WayPointLoop& ring : city.rings) {
        MakeLoop(runtime, ring, root->transform());
        // The same points as a road graph for the traffic kit's drivers: each leads to the next.
        std::vector<engine::TrafficNode*> nodes;
        for (const auto& point : ring.objects) {
            nodes.push_back(point->AddComponent<engine::TrafficNode>());
        }
        // Linking waits until all nodes exist, because the last one leads back to the first: with
        // 4 nodes, node 3 points to node 0.
        for (size_t k = 0; k < nodes.size(); ++k) {
            nodes[k]->next.emplace_back(nodes[(k + 1) % nodes.size()]);
        }
    }
    for (WayPointLoop& route : city.routes) {
        MakeLoop(runtime, route, root->transform());
    }
}

}  // namespace content
