/*
 * Registers prefab templates by name with a runtime's Resources and copies them into the scene,
 * varying only the child's name so that the child found on a copy tells which template built it.
 */
#include <gtest/gtest.h>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/Runtime.h"

namespace engine {
namespace {

Prefab Crate(const char* childName) {
    // The lambda keeps the pointer and not the text, so childName must outlive the registered
    // prefab; string literals do.
    return {"Crate", [childName](GameObject& root) {
                root.runtime().CreateObject(childName, root.transform());
            }};
}

TEST(ResourcesTest, CopiesARegisteredTemplateByNameAndRefusesUnknownNames) {
    Runtime rt;
    Resources& resources = Resources::Of(rt);
    EXPECT_EQ(&resources, &Resources::Of(rt));
    resources.Register(Crate("Lid"));

    GameObject* copy = resources.Instantiate(rt, "Crate", {1.0f, 2.0f, 3.0f}, Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Crate(Clone)");
    EXPECT_EQ(copy->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_EQ(copy->transform()->childCount(), 1);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "Lid");

    EXPECT_EQ(resources.Instantiate(rt, "Crates", {}, Quaternion()), nullptr);
}

TEST(ResourcesTest, ALaterTemplateOfTheSameNameReplacesTheFirst) {
    Runtime rt;
    Resources& resources = Resources::Of(rt);
    resources.Register(Crate("Lid"));
    resources.Register(Crate("Handle"));
    // One name holds one entry: the second Register takes the first one's place, so the count
    // stays 1 and the copy gets "Handle".
    EXPECT_EQ(resources.count(), 1u);
    GameObject* copy = resources.Instantiate(rt, "Crate", {}, Quaternion());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->name, "Handle");
}

}  // namespace
}  // namespace engine
