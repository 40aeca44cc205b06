/*
 * Lays out the box pile and its rays as pure functions of an index, and builds and queries the
 * same pile through the engine. Equal indices give equal places, which lets the bare Bullet pile
 * share them.
 */
#include "bench/support/BoxPile.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"

namespace engine::bench {

Vector3 PileStart(int i) {
    // Box 237 is x 7, z 3, layer 2, and starts at (3.45, 4.55, -1.95).
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {(x - 4.5f) * 1.3f + 0.1f * y, 1.0f + y * 1.6f + 0.05f * x, (z - 4.5f) * 1.3f};
}

Vector3 PileRayOrigin(int i) {
    // Ten rays a row; the first five rows span z from -4.8 to 4.8.
    return {(i % 10 - 4.5f) * 1.2f, 30.0f, (i / 10 - 2.0f) * 2.4f};
}

void AddBoxPile(Runtime& runtime, int bodies) {
    GameObject* ground = runtime.CreateObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < bodies; ++i) {
        GameObject* box = runtime.CreateObject("Box");
        box->transform()->SetPosition(PileStart(i));
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>();
    }
}

float CastPileRays(Runtime& runtime, int rays) {
    float sum = 0.0f;
    RaycastHit hit;
    for (int r = 0; r < rays; ++r) {
        if (Physics::Raycast(runtime, PileRayOrigin(r), Vector3::down(), hit, kPileRayLength)) {
            sum += hit.distance;
        }
    }
    return sum;
}

}  // namespace engine::bench
