// A library the engine opens when it needs it says clearly what is missing: the library itself
// (and which Debian package has it) or one of its entry points.
#include "engine/core/SystemLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using engine::SystemLibrary;

TEST(SystemLibraryTest, AMissingLibraryOrEntryPointIsNamedInTheError) {
    SystemLibrary absent("liblawnshot-absent.so.7", "lawnshot-absent", "mowing");
    decltype(&std::strlen) length = nullptr;
    EXPECT_FALSE(absent.Find("strlen", length));
    EXPECT_EQ(length, nullptr);
    const std::string absentError = "mowing need the system's liblawnshot-absent.so.7 (Debian: lawnshot-absent): ";
    EXPECT_EQ(absent.error().rfind(absentError, 0), 0u) << absent.error();

    SystemLibrary c("libc.so.6", "libc6", "mowing");
    EXPECT_EQ(c.error(), "");
    ASSERT_TRUE(c.Find("strlen", length));
    EXPECT_EQ(length("lawn"), 4u);
    decltype(&std::strlen) absentEntry = nullptr;
    EXPECT_FALSE(c.Find("lawnshot_absent_entry", absentEntry));
    EXPECT_EQ(c.error().rfind("the system's libc.so.6 lacks an entry point mowing need: ", 0), 0u) << c.error();
}

}  // namespace
