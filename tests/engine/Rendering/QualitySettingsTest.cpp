/*
 * Checks that graphics settings stay with their owner: pipeline values with one quality level,
 * colours and floats with a material, property blocks with a renderer. The levels are global
 * engine state, so the tests first build a Testing::Harness, whose reset brings back three levels
 * with level 2 current. RenderPipeline() follows whichever level is current, so a write depends on
 * the level selected before it.
 */
#include <gtest/gtest.h>

#include "engine/Core/Log.h"
#include "engine/Objects/SceneObject.h"
#include "engine/Rendering/Material.h"
#include "engine/Rendering/MeshRenderer.h"
#include "engine/Rendering/QualitySettings.h"
#include "engine/Rendering/RenderPipelineAsset.h"
#include "engine/Rendering/Shader.h"
#include "engine/Testing/Harness.h"
#include "engine/Testing/LogCapture.h"

namespace Engine {
namespace {

TEST(QualitySettingsTest, EachLevelHasItsOwnPipelineSettings) {
    Testing::Harness h;
    EXPECT_EQ(QualitySettings::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    QualitySettings::SetQualityLevel(0, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    // This write belongs to level 0 and must still be there after the switch to level 1.
    QualitySettings::RenderPipeline()->shadowDistance = 12.0f;
    QualitySettings::SetQualityLevel(1);
    EXPECT_NE(QualitySettings::RenderPipeline()->shadowDistance, 12.0f) << "writes went into level 0's settings";
    EXPECT_FLOAT_EQ(QualitySettings::RenderPipelineAt(0)->shadowDistance, 12.0f);

    Testing::LogCapture log;
    // Valid indexes run from 0 to 2. A bad one logs an error and leaves level 1 current.
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "no quality level"), 2);
}

TEST(QualitySettingsTest, ResetAndContentLevels) {
    {
        Testing::Harness h;
        QualitySettings::SetQualityLevel(0);
        EXPECT_FALSE(QualitySettings::SetLevels({}));
        EXPECT_TRUE(QualitySettings::SetLevels({{"Only", nullptr}}));
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
        EXPECT_NE(QualitySettings::RenderPipeline(), nullptr) << "a level without settings gets its own";
    }
    // The first harness is gone by now, so its one-level list must not carry over into this one.
    Testing::Harness h;
    EXPECT_EQ(QualitySettings::Count(), 3) << "an engine reset brings the default levels back";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST(MaterialTest, NamedColoursAndPropertyBlocks) {
    Testing::Harness h;
    Material m("Lamp");
    // Colours set by these names land in the public fields, while _Glossiness is read back by name
    // and must survive Clone.
    m.SetColor("_EmissionColor", Color::red());
    m.SetColor("_BaseColor", Color::blue());
    m.SetFloat("_Glossiness", 0.4f);
    EXPECT_EQ(m.emissionColor, Color::red());
    EXPECT_EQ(m.color, Color::blue());
    auto copy = m.Clone();
    EXPECT_FLOAT_EQ(copy->GetFloat("_Glossiness"), 0.4f);

    auto* r = Testing::Harness::CreateObject("Lamp")->AddComponent<MeshRenderer>();
    EXPECT_FALSE(r->HasPropertyBlock());
    MaterialPropertyBlock block;
    const int emission = Shader::PropertyToID("_EmissionColor");
    // Components above 1 must come back unclamped.
    block.SetColor(emission, Color(2, 2, 0));
    r->SetPropertyBlock(block);
    block.Clear();
    MaterialPropertyBlock read;
    r->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor(emission), Color(2, 2, 0)) << "the renderer keeps its own copy";
    EXPECT_EQ(Shader::PropertyName(emission), "_EmissionColor");
}

}  // namespace
}  // namespace Engine
