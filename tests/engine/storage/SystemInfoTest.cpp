// The device identifier: a salted hash of the machine id that never shows the id itself, or a
// random identifier kept in Prefs when there is no machine id.
#include "engine/storage/SystemInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TemporaryFolder.h"
#include "engine/crypto/Md5.h"
#include "engine/storage/Prefs.h"

namespace {

using engine::SystemInfo;

// Runs each test against a preference store opened in its own temporary folder. The identifier
// tests also point SystemInfo at a machine id file in that folder, so their results do not depend
// on the host or on an earlier test.
class SystemInfoTest : public ::testing::Test {
protected:
    // The folder member is constructed before this body runs, so its path is ready for the store.
    SystemInfoTest() { engine::Prefs::Open(folder.File("prefs.sqlite")); }
    ~SystemInfoTest() override {
        // The file setting is static and would outlast the fixture. The store closes here because
        // members are destroyed after this body, and the folder then deletes the store's file.
        SystemInfo::SetMachineIdFile("");
        engine::Prefs::Close();
    }

    TemporaryFolder folder;
};

TEST_F(SystemInfoTest, IdentifierIsTheSaltedHashOfTheMachineIdAndNeverTheIdItself) {
    const std::string machineId = "5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b";
    // The temporary stream is destroyed at the end of the statement, so the text is on disk before
    // SystemInfo reads it.
    std::ofstream(folder.File("machine-id")) << machineId << "\n";
    SystemInfo::SetMachineIdFile(folder.File("machine-id"));

    const std::string identifier = SystemInfo::deviceUniqueIdentifier();
    EXPECT_EQ(identifier.size(), 32u);
    EXPECT_EQ(identifier.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(identifier, machineId);
    EXPECT_NE(identifier, engine::Md5::HexDigest(machineId)) << "salted, so other programs' hashes do not match";
    EXPECT_EQ(identifier, SystemInfo::deviceUniqueIdentifier());
    // An identifier derived from the machine id is computed again on demand and is not stored.
    EXPECT_FALSE(engine::Prefs::HasKey("Device_Unique_Identifier_Key"));
}

TEST_F(SystemInfoTest, WithoutAMachineIdARandomIdentifierIsDrawnOnceAndKept) {
    for (const char* contents : {"", "  \n"}) {
        SCOPED_TRACE(std::string("machine id file: '") + contents + "'");
        // Without this, the second round would find the identifier kept by the first and would not
        // draw its own.
        engine::Prefs::DeleteAll();
        std::ofstream(folder.File("machine-id"), std::ios::trunc) << contents;
        SystemInfo::SetMachineIdFile(folder.File("machine-id"));
        const std::string identifier = SystemInfo::deviceUniqueIdentifier();
        EXPECT_EQ(identifier.size(), 32u);
        EXPECT_EQ(engine::Prefs::GetString("Device_Unique_Identifier_Key"), identifier);
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), identifier);
    }
    // A missing file counts as no machine id too; the identifier kept by the last round must come
    // back.
    SystemInfo::SetMachineIdFile(folder.File("no-such-file"));
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), engine::Prefs::GetString("Device_Unique_Identifier_Key"));
}

TEST_F(SystemInfoTest, ModelIsNeverEmpty) { EXPECT_FALSE(SystemInfo::deviceModel().empty()); }

}  // namespace
