// Linked into every test program: an error line that no LogCapture of the test was there to see
// fails the test. Players' builds log such errors and go on; a test must say it expects them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

class UnexpectedErrorsFail : public ::testing::Environment {
public:
    void SetUp() override {
        engine::Log::SetUncapturedErrorHook([](std::string_view text) {
            ADD_FAILURE() << "unexpected error line (capture it with engine::LogCapture if the test expects it): "
                          << text;
        });
    }
    void TearDown() override { engine::Log::SetUncapturedErrorHook({}); }
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new UnexpectedErrorsFail);

}  // namespace
