/*
 * Drives the hero's punches and shots through the input buttons, and a car's contact damage by
 * overlap, then reads the result from the health of whoever was hit. The fixture lets the hero
 * settle for a few frames, and Person puts targets on the line ahead of it. All targets of a test
 * add to one shared knock-out count, which shows both that a knock-out happened and that it was
 * not repeated.
 */
#include "platform/kits/ContactDamage.h"
#include "platform/kits/KnockOutTarget.h"
#include "platform/kits/MeleeCombat.h"
#include "platform/kits/ShooterCombat.h"
#include "platform/kits/ShooterWeapon.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "tests/platform/kits/KitsFixture.h"

namespace engine::test {
namespace {

class CombatTest : public KitsTest {
protected:
    void SetUp() override {
        hero = Hero({0, 0.05f, 0});
        Frames(5);
    }
    // A person standing at z on the hero's line, facing it.
    KnockOutTarget* Person(float z) {
        // Two metres high and centred at 1, so the box stands on the ground.
        GameObject* o = Box("Gangster", {0, 1, z}, {0.5f, 2, 0.5f});
        auto* target = o->AddComponent<KnockOutTarget>();
        target->onKnockOut.AddListener([&] { ++knockOuts; });
        return target;
    }

    GameObject* hero = nullptr;
    int knockOuts = 0;
};

TEST_F(CombatTest, PunchesKnockOutAPersonInReachOnce) {
    auto* melee = hero->AddComponent<MeleeCombat>();
    KnockOutTarget* near = Person(1.2f);
    KnockOutTarget* far = Person(6.0f);
    Frames(1);
    // The third punch knocks the near person out. The fourth is there to show that hitting someone
    // already down raises no second knock-out.
    for (int punch = 1; punch <= 4; ++punch) {
        input.Tap("Fire1");
        Frames(30);
        EXPECT_EQ(near->isKnockedOut(), punch >= 3) << "punch " << punch;
    }
    EXPECT_EQ(knockOuts, 1);
    EXPECT_FALSE(far->isKnockedOut());
    EXPECT_FLOAT_EQ(far->health(), far->maxHealth);

    // With the melee input switched off the button does nothing.
    melee->meleeInput = false;
    KnockOutTarget* other = Person(1.2f);
    Frames(1);
    input.Tap("Fire1");
    Frames(30);
    EXPECT_FLOAT_EQ(other->health(), other->maxHealth);
}

TEST_F(CombatTest, HoldingShootFiresTheHeldGunAtItsRate) {
    auto* shooter = hero->AddComponent<ShooterCombat>();
    GameObject* hand = runtime.CreateObject("Hand", hero->transform());
    shooter->gunHolder = hand;
    KnockOutTarget* target = Person(10.0f);
    Frames(1);

    // Held until the release below: the gun appears while the button is already down, and firing
    // must start without a new press.
    input.Press("Shoot");
    Frames(25);
    EXPECT_EQ(shooter->shotsFired(), 0) << "no gun held";

    GameObject* gun = runtime.CreateObject("Pistol", hand->transform());
    ShooterWeapon* weapon = gun->AddComponent<ShooterWeapon>();
    Frames(50);  // one second at four shots a second
    EXPECT_TRUE(shooter->isAiming());
    EXPECT_NEAR(shooter->shotsFired(), 4, 1);
    EXPECT_TRUE(shooter->lastShotHit());
    EXPECT_TRUE(target->isKnockedOut()) << "four shots of " << weapon->damage;
    EXPECT_EQ(knockOuts, 1);

    input.Release("Shoot");
    Frames(2);
    // Two frames let the release take effect before the count is taken; the 25 after it would be
    // time for two more shots.
    const int fired = shooter->shotsFired();
    Frames(25);
    EXPECT_EQ(shooter->shotsFired(), fired);
    EXPECT_FALSE(shooter->isAiming());
}

TEST_F(CombatTest, ContactDamageHurtsOnlyWhileCanDamageIsOn) {
    auto* character = hero->GetComponent<ThirdPersonController>();
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // The second round is 5 m to the side, clear of the first car, which is 2 m wide and stays
        // where it was.
        hero->transform()->SetPosition({on ? 5.0f : 0.0f, 0.05f, 0});
        GameObject* car = Box("GangsterCar", {on ? 5.0f : 0.0f, 1, 2}, {2, 2, 1});
        car->GetComponent<BoxCollider>()->isTrigger = true;
        auto* damage = car->AddComponent<ContactDamage>();
        damage->CanDamage = on;
        const float before = character->currentHealth();
        character->input = {0, 1};
        character->lockMovement = true;
        Frames(60);
        // Exactly one helping of damage after 60 frames, so staying in contact must not hurt again
        // on each frame.
        EXPECT_FLOAT_EQ(character->currentHealth(), before - (on ? damage->damage : 0.0f));
    }
}

}  // namespace
}  // namespace engine::test
