#pragma once
// Fixture of the template and effect tests: a headless application whose resource store is the
// small folder beside these tests (the five advance-loading paths and an effect), not game content.
#include "engine/render/RenderComponents.h"
#include "engine/storage/Paths.h"
#include "framework/core/HeadlessAppTest.h"

class FixtureStoreTest : public HeadlessAppTest {
protected:
    FixtureStoreTest() {
        engine::Paths::SetDataPath(LAWNSHOT_SOURCE_DIR "/tests/framework/res/fixtures");
        engine::RegisterRenderComponents();
    }
    ~FixtureStoreTest() override { engine::Paths::SetDataPath(""); }

    static constexpr const char* sparkPath = "Effect/Spark";
};
