/*
 * Drives a car along linked road nodes and checks its arrivals, its choice of the next node and
 * its rest while disabled. SetUp builds the ring, Car puts a car on the first node aimed at the
 * second, and the tests advance the runtime while watching the driver's count of reached nodes.
 * Links can be altered before the car is made.
 */
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficNode.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

// A square ring of road nodes 20 apart, A -> B -> C -> D -> A, with a fork at B that also
// leads back to A.
class TrafficDriverTest : public KitsTest {
protected:
    void SetUp() override {
        const Vector3 points[] = {{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}};
        for (int i = 0; i < 4; ++i) {
            GameObject* o = runtime.CreateObject("Node" + std::to_string(i));
            o->transform()->SetPosition(points[i]);
            nodes[i] = o->AddComponent<TrafficNode>();
        }
        // Linking takes a second pass because a node may lead to one created after it; the modulo
        // closes the ring, as node 3 leads to (3 + 1) % 4 = 0.
        for (int i = 0; i < 4; ++i) {
            nodes[i]->next.push_back(nodes[(i + 1) % 4]);
        }
    }
    TrafficDriver* Car(bool withBody) {
        runtime.BeginBuild();
        GameObject* car = runtime.CreateObject("TrafficCar");
        // Half the box's height of 1 lifts the body, so a box centred on it has its underside
        // level with the nodes.
        car->transform()->SetPosition({0, withBody ? 0.5f : 0.0f, 0});
        if (withBody) {
            car->AddComponent<BoxCollider>()->size = {1.8f, 1, 4};
            car->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
        }
        auto* driver = car->AddComponent<TrafficDriver>();
        driver->targetNode = nodes[1];
        runtime.EndBuild();
        return driver;
    }

    TrafficNode* nodes[4] = {};
};

TEST_F(TrafficDriverTest, DrivesToItsNodeAndTakesTheNextOne) {
    for (const bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "dynamic body" : "no body");
        TrafficDriver* driver = Car(withBody);
        Transform* car = driver->transform();
        ASSERT_TRUE(RunUntil([&] { return driver->nodesReached() == 1; }, 5.0f));
        EXPECT_NEAR(car->position().x, 20.0f, driver->arriveDistance + 0.2f);
        EXPECT_EQ(driver->targetNode.get(), nodes[2]);
        ASSERT_TRUE(RunUntil([&] { return driver->nodesReached() == 2; }, 5.0f));
        EXPECT_NEAR(car->position().z, 20.0f, driver->arriveDistance + 0.2f);
        EXPECT_GT(car->forward().z, 0.9f) << "it faces its way";
        // The next pass creates its car at the same spot, so this one is removed first.
        runtime.Destroy(driver->gameObject(), 0.0f);
        Frames(1);
    }
}

TEST_F(TrafficDriverTest, ADisabledDriverLeavesTheCarAloneAndDrivesOnWhenEnabled) {
    TrafficDriver* driver = Car(false);
    Frames(25);
    driver->SetEnabled(false);
    const Vector3 held = driver->transform()->position();
    Frames(50);
    EXPECT_EQ(driver->transform()->position(), held);
    driver->SetEnabled(true);
    EXPECT_TRUE(RunUntil([&] { return driver->nodesReached() == 1; }, 5.0f));
}

TEST_F(TrafficDriverTest, AtAForkTheExitsAreTakenInTurn) {
    // SetUp gives B a single exit, to C; this adds A as the second, so C comes first in turn.
    nodes[1]->next.push_back(nodes[0]);
    TrafficDriver* driver = Car(false);
    driver->speed = 20.0f;
    std::vector<TrafficNode*> after;
    int seen = 0;
    RunUntil(
        [&] {
            // Only a new arrival is recorded, and the driver has picked its next node by then, so
            // each entry is the choice made there.
            if (driver->nodesReached() != seen) {
                seen = driver->nodesReached();
                after.push_back(driver->targetNode.get());
            }
            return seen == 6;
        },
        30.0f);
    // B -> C -> D -> A -> B -> A (the fork's second exit) -> B.
    EXPECT_EQ(after, (std::vector<TrafficNode*>{nodes[2], nodes[3], nodes[0], nodes[1], nodes[0],
                                                nodes[1]}));
}

}  // namespace
}  // namespace engine::test
