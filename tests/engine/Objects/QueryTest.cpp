/*
 * Tests how components and objects are looked up by type, name and tag, and how activity limits
 * the results. The fixture builds a small car with one active and one inactive wheel, so most
 * lookups have a default answer and a wider one that includes inactive objects. One further test
 * covers the range of layers.
 */
#include <gtest/gtest.h>

#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

using namespace Engine;

namespace {

// The trailing underscore keeps this name apart from the Engine namespace.
class Engine_ : public Component {};
class Wheel : public Component {};
// Exists so that a search for Wheel has a derived type to find.
class SteeredWheel : public Wheel {};

class QueryTest : public ::testing::Test {
protected:
    // Builds Car > Body > Front and Rear. Rear carries its own tag and is switched off at the end.
    void SetUp() override {
        car = SceneObject::Create("Car");
        car->AddComponent<Engine_>();
        body = SceneObject::Create("Body", car->GetTransform());
        front = SceneObject::Create("Front", body->GetTransform());
        front->AddComponent<SteeredWheel>();
        rear = SceneObject::Create("Rear", body->GetTransform());
        rear->AddComponent<Wheel>();
        rear->SetTag("Spare");
        rear->SetActive(false);
    }
    Testing::Harness h;
    SceneObject *car, *body, *front, *rear;
};

TEST_F(QueryTest, ComponentLookupsFollowHierarchyAndActivity) {
    EXPECT_EQ(car->GetComponentInChildren<Wheel>(), front->GetComponent<Wheel>());  // derived type matches
    EXPECT_EQ(car->GetComponentsInChildren<Wheel>().size(), 1u);                    // rear is inactive
    EXPECT_EQ(car->GetComponentsInChildren<Wheel>(true).size(), 2u);
    EXPECT_EQ(front->GetComponentInParent<Engine_>(), car->GetComponent<Engine_>());
    EXPECT_EQ(rear->GetComponentInParent<Wheel>(), nullptr);  // its own object is inactive
    EXPECT_EQ(rear->GetComponentInParent<Wheel>(true), rear->GetComponent<Wheel>());
    // Starting from an inactive object does not stop the search: the inactive level is passed over
    // and the active car above it is found.
    EXPECT_EQ(rear->GetComponentInParent<Engine_>(), car->GetComponent<Engine_>());
    EXPECT_EQ(front->GetComponent<SteeredWheel>()->GetComponentInParent<Engine_>(), car->GetComponent<Engine_>());
    EXPECT_EQ(car->GetComponent<Wheel>(), nullptr);
}

TEST_F(QueryTest, GlobalFindsSkipInactiveObjectsUnlessAsked) {
    EXPECT_EQ(FindObjectsOfType<Wheel>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Wheel>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Engine_>(), car->GetComponent<Engine_>());
    EXPECT_EQ(SceneObject::FindWithTag("Spare"), nullptr);
    // The same tag lookup failed a moment ago, so activity alone decides whether Rear is found.
    rear->SetActive(true);
    EXPECT_EQ(SceneObject::FindWithTag("Spare"), rear);
    EXPECT_TRUE(rear->CompareTag("Spare"));
    EXPECT_TRUE(front->CompareTag(SceneObject::UntaggedTag));
    // Car, Body and Front make three. Rear is active by now but is tagged "Spare".
    EXPECT_EQ(SceneObject::FindGameObjectsWithTag(SceneObject::UntaggedTag).size(), 3u);
    EXPECT_EQ(SceneObject::Find("Front"), front);
}

TEST_F(QueryTest, PersistentObjectsAreFoundToo) {
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<Wheel>();
    DontDestroyOnLoad(root);
    // Front's wheel and the persistent one make two. Rear's is left out because it is inactive.
    EXPECT_EQ(FindObjectsOfType<Wheel>().size(), 2u);
}

TEST_F(QueryTest, LayerOutsideRangeIsRefused) {
    Testing::LogCapture log;
    front->SetLayer(31);
    front->SetLayer(32);
    front->SetLayer(-1);
    // 31 is the highest layer accepted. The refused values 32 and -1 leave it in place, and each
    // logs one error.
    EXPECT_EQ(front->Layer(), 31);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
