/*
 * Checks how a scene object or a point on a terrain is turned into a ground config.
 * GroundDetection is the one table of configs by ground type, reached through static lookups;
 * GetGroundEntity finds the entity on an object, and the entity's GetGroundConfig then picks the
 * config for a position. An object entity answers the same anywhere, while a terrain entity looks
 * up the dominant texture of the cell under the point. The tables are filled while their objects
 * are inactive, because they read their lists when they wake.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Content.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"
#include "orvik/GamePlay/GroundDetection/GroundDetection.h"
#include "orvik/GamePlay/GroundDetection/ObjectGroundEntity.h"
#include "orvik/GamePlay/GroundDetection/TerrainGroundEntity.h"

namespace {

using Engine::LogLevel;
using Orvik::GroundDetection;
using Orvik::GroundType;

// GoogleTest builds a new fixture for each test, so each one gets its own harness. Content is
// registered first because the default table is made from a content template.
class GroundDetectionTest : public ::testing::Test {
protected:
    void SetUp() override { Content::RegisterAll(); }

    // A ground table with the given configs, woken like a scene object.
    GroundDetection* Table(std::initializer_list<std::pair<GroundType, float>> configs,
                           GroundType defaultType = GroundType::Asphalt) {
        auto* holder = Engine::SceneObject::Create("Ground");
        // Kept inactive while the fields are filled; an active object would wake the component
        // with an empty config list.
        holder->SetActive(false);
        auto* table = holder->AddComponent<GroundDetection>();
        table->DefaultGroundType = defaultType;
        for (auto [type, stiffness] : configs) {
            auto c = std::make_shared<Orvik::GroundConfig>();
            c->GroundType = type;
            c->WheelStiffness = stiffness;
            table->Configs.push_back(c);
        }
        // Waking reads the configs and logs duplicates, so a test that counts those errors has to
        // start its LogCapture before it calls Table.
        holder->SetActive(true);
        return table;
    }
    Engine::Testing::Harness h;
};

TEST_F(GroundDetectionTest, WithoutATableLookupsReportAndAnswerZeroOrNone) {
    Engine::Testing::LogCapture log;
    auto config = GroundDetection::GetGroundConfig(GroundType::Sand);
    ASSERT_NE(config, nullptr);
    // The config is a real object with zero stiffness, so a caller may read it without a null
    // check; the entity lookup below answers null instead.
    EXPECT_EQ(config->WheelStiffness, 0.0f);
    EXPECT_EQ(GroundDetection::GetGroundEntity(Engine::SceneObject::Create("Road")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene without GroundDetection"), 2);
}

TEST_F(GroundDetectionTest, TheDefaultConfigMakesATableFromTheContentTemplate) {
    ASSERT_EQ(GroundDetection::Instance(), nullptr);
    // Of the lookups only this one makes a table when there is none; GetGroundConfig in the test
    // above just reports the lack.
    auto config = GroundDetection::GetDefaultGroundConfig();
    ASSERT_NE(GroundDetection::Instance(), nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GroundType, GroundType::Asphalt);
    const std::pair<GroundType, float> expected[] = {
        {GroundType::Asphalt, 1.0f}, {GroundType::Ground, 0.85f}, {GroundType::Gravel, 0.8f},
        {GroundType::Dirt, 0.75f},   {GroundType::Sand, 0.6f},    {GroundType::Desert, 0.65f},
    };
    for (auto [type, stiffness] : expected) {
        auto c = GroundDetection::GetGroundConfig(type);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GroundType, type);
        EXPECT_FLOAT_EQ(c->WheelStiffness, stiffness) << static_cast<int>(type);
    }
    GroundDetection* first = GroundDetection::Instance();
    // A second call must find the existing table instead of making another one.
    GroundDetection::GetDefaultGroundConfig();
    EXPECT_EQ(GroundDetection::Instance(), first);
}

TEST_F(GroundDetectionTest, TheFirstConfigOfATypeWinsAndAMissingTypeGetsTheDefault) {
    Engine::Testing::LogCapture log;
    Table({{GroundType::Asphalt, 1.0f}, {GroundType::Sand, 0.6f}, {GroundType::Sand, 0.1f}});
    EXPECT_EQ(log.Count(LogLevel::Error, "Has duplicate type configs"), 1);
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(GroundType::Sand)->WheelStiffness, 0.6f);
    // The missing type yields the very same default object, not a copy with equal values.
    EXPECT_EQ(GroundDetection::GetGroundConfig(GroundType::Dirt), GroundDetection::Instance()->DefaultGroundConfig());
    // A value outside the enum is treated like a missing type, so the lookup must not use it as an
    // unchecked index.
    EXPECT_FLOAT_EQ(GroundDetection::GetGroundConfig(static_cast<GroundType>(42))->WheelStiffness, 1.0f);
}

TEST_F(GroundDetectionTest, EntitiesAreLookedUpOncePerObject) {
    Table({{GroundType::Asphalt, 1.0f}, {GroundType::Gravel, 0.8f}});
    auto* gravel = Engine::SceneObject::Create("Gravel");
    gravel->AddComponent<Orvik::ObjectGroundEntity>()->GroundType = GroundType::Gravel;
    auto* plain = Engine::SceneObject::Create("Plain");

    Orvik::IGroundEntity* entity = GroundDetection::GetGroundEntity(gravel);
    ASSERT_NE(entity, nullptr);
    // The position is far from the object, which makes no difference to an entity with a single
    // ground type.
    EXPECT_FLOAT_EQ(entity->GetGroundConfig({100, 0, -50})->WheelStiffness, 0.8f);
    EXPECT_EQ(GroundDetection::GetGroundEntity(plain), nullptr);
    // An object first seen without an entity stays without one for the table's life.
    plain->AddComponent<Orvik::ObjectGroundEntity>();
    EXPECT_EQ(GroundDetection::GetGroundEntity(plain), nullptr);
}

class TerrainTest : public GroundDetectionTest {
protected:
    // A 4 x 4 grid of 10 m cells whose corner is at (100, 0, 200); texture = x (the column).
    Orvik::TerrainGroundEntity* Terrain() {
        // The table comes first, so the terrain finds its configs when it wakes.
        Table({{GroundType::Asphalt, 1.0f}, {GroundType::Sand, 0.6f}, {GroundType::Dirt, 0.75f}});
        auto* holder = Engine::SceneObject::Create("TerrainHolder");
        holder->SetActive(false);
        auto* o = Engine::SceneObject::Create("Terrain", holder->GetTransform());
        o->GetTransform()->SetPosition({100, 0, 200});
        auto* terrain = o->AddComponent<Orvik::TerrainGroundEntity>();
        // Texture 1 is listed twice: the first entry, sand, stays in force and the second is
        // logged as an error. Texture 3 is left out on purpose, to reach the default.
        terrain->GroundConfigs = {{"dirt", 0, GroundType::Dirt}, {"sand", 1, GroundType::Sand},
                                  {"dirt", 2, GroundType::Dirt}, {"again", 1, GroundType::Dirt}};
        terrain->AlphamapWidth = 4;
        terrain->StepX = terrain->StepZ = 10.0f;
        // The rows of a column lie next to each other, so the cell (x, z) is at index x x 4 + z.
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 4; ++z) terrain->DominateTextures.push_back(static_cast<std::uint8_t>(x));
        holder->SetActive(true);
        return terrain;
    }
};

TEST_F(TerrainTest, TheDominantTextureUnderThePointNamesTheGroundAndOffTheGridIsTheDefault) {
    Engine::Testing::LogCapture log;
    Orvik::TerrainGroundEntity* terrain = Terrain();
    EXPECT_EQ(log.Count(LogLevel::Error, "The value [1] is already in the dictionary"), 1);
    struct Case { float x, z; GroundType expected; };
    // The corner is subtracted and the rest divided by the step: x = 115 gives 15 / 10 = 1.5,
    // column 1. For x = 95 the result is -0.5, which truncates to column 0, while 85 gives -1.5
    // and column -1, off the grid. For z = 241 the row is 4, and 1 x 4 + 4 = 8 would be the first
    // cell of column 2. NaN and 1e30 fit no int, and converting them is undefined in C++, so they
    // must be sorted out before the cast.
    const Case cases[] = {
        {115, 205, GroundType::Sand},     // column 1
        {125, 239, GroundType::Dirt},     // column 2, last row
        {105, 215, GroundType::Dirt},     // column 0
        {135, 215, GroundType::Asphalt},  // texture 3 has no entry: the terrain's default
        {85, 215, GroundType::Asphalt},   // west of the grid
        {95, 215, GroundType::Dirt},      // within a cell of the edge: the integer part rounds towards it
        {115, 185, GroundType::Asphalt},  // south of the grid
        {141, 215, GroundType::Asphalt},  // east of the grid
        {115, 241, GroundType::Asphalt},  // north of the grid (would wrap into the next column)
        {NAN, 215, GroundType::Asphalt},
        {1e30f, 215, GroundType::Asphalt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrain->GetGroundConfig({c.x, 0, c.z})->GroundType, c.expected) << c.x << ", " << c.z;

    // Dividing by a zero step gives infinity or NaN, so this has to end in the default as well.
    terrain->StepX = 0;  // content that never cached its grid
    EXPECT_EQ(terrain->GetGroundConfig({115, 0, 205})->GroundType, GroundType::Asphalt);
}

TEST_F(TerrainTest, CachingKeepsTheStrongestLayerPerCellFirstOnTies) {
    Orvik::TerrainGroundEntity* terrain = Terrain();
    Orvik::TerrainGroundEntity::Alphamap map;
    map.terrainSize = {40, 10, 20};
    map.width = map.height = 2;
    map.layers = 3;
    // One group of weights per cell, one weight per layer. A later layer wins only if it is
    // strictly stronger, so ties and empty cells keep the earlier one.
    map.weights = {
        0.1f, 0.7f, 0.2f,  // (0, 0): layer 1
        0.0f, 0.0f, 0.0f,  // (0, 1): nothing painted -> 0
        0.4f, 0.4f, 0.2f,  // (1, 0): tie -> first
        0.0f, 0.3f, 0.7f,  // (1, 1): layer 2
    };
    terrain->CacheDominantTextures(map);
    EXPECT_EQ(terrain->DominateTextures, (std::vector<std::uint8_t>{1, 0, 0, 2}));
    // The step is the terrain's size divided by the cell count: 40 / 2 = 20 along x and 20 / 2 =
    // 10 along z.
    EXPECT_FLOAT_EQ(terrain->StepX, 20.0f);
    EXPECT_FLOAT_EQ(terrain->StepZ, 10.0f);

    Engine::Testing::LogCapture log;
    // The map needs 2 x 2 x 3 = 12 weights. With 5 it is refused as a whole, and the four cells
    // cached before stay as they were.
    map.weights.resize(5);
    terrain->CacheDominantTextures(map);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(terrain->DominateTextures.size(), 4u);
}

TEST_F(TerrainTest, AMapThatIsNotSquareStaysInsideItsCells) {
    Orvik::TerrainGroundEntity* terrain = Terrain();
    Orvik::TerrainGroundEntity::Alphamap map;
    map.terrainSize = {30, 10, 10};
    // Width and height differ, so mixing them up shows: stepping by the width per column would put
    // x = 1 at index 3, past the three cells there are.
    map.width = 3;
    map.height = 1;
    map.layers = 2;
    map.weights = {0, 1, 1, 0, 0, 1};  // x = 0, 1, 2: layers 1, 0, 1
    terrain->CacheDominantTextures(map);
    EXPECT_EQ(terrain->DominateTextures, (std::vector<std::uint8_t>{1, 0, 1}));
}

}  // namespace
