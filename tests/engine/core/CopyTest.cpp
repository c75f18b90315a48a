#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"

using namespace engine;

namespace {

class Points : public Behaviour {
public:
    float weight = 1.0f;
    std::vector<Ref<Transform>> points;
    Ref<GameObject> outside;
    int wakeCount = 0;
    int childrenAtWake = -1;
    void Awake() override {
        ++wakeCount;
        childrenAtWake = transform().childCount();
    }
    void OnCopied(CopyMap& map) override {
        map.Remap(points);
        map.Remap(outside);
        wakeCount = 0;  // run-time state does not carry over to the copy
    }
};

TEST(Copy, CopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    World world;
    auto& elsewhere = world.CreateGameObject("elsewhere");
    GameObject* original = nullptr;
    Points* p = nullptr;
    world.Build([&] {
        original = &world.CreateGameObject("Thing");
        p = &original->AddComponent<Points>();
        p->weight = 4.5f;
        p->outside = &elsewhere;
        for (int i = 0; i < 2; ++i) p->points.push_back(&world.CreateGameObject("Point", &original->transform()).transform());
    });
    original->transform().SetPosition({1, 0, 0});

    GameObject& copy = world.Instantiate(*original, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
    auto* q = copy.GetComponent<Points>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(copy.name(), "Thing(Clone)");
    EXPECT_FLOAT_EQ(q->weight, 4.5f);
    ASSERT_EQ(q->points.size(), 2u);
    EXPECT_EQ(q->points[0].get(), copy.transform().GetChild(0));
    EXPECT_EQ(q->points[1].get(), copy.transform().GetChild(1));
    EXPECT_EQ(q->outside.get(), &elsewhere);
    EXPECT_EQ(q->wakeCount, 1);
    EXPECT_EQ(q->childrenAtWake, 2);  // woke once the copy was complete
    EXPECT_FLOAT_EQ(copy.transform().position().x, 5.0f);
}

TEST(Copy, AnInactiveTemplateCopiesInactiveAndDoesNotWake) {
    World world;
    auto& original = world.CreateGameObject("Template");
    original.SetActive(false);
    original.AddComponent<Points>();
    GameObject& copy = world.Instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Points>()->wakeCount, 0);
    copy.SetActive(true);
    EXPECT_EQ(copy.GetComponent<Points>()->wakeCount, 1);
}

}  // namespace
