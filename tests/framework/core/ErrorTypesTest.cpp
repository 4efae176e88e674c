// What a caller sees when it asks a view for a part that is not there: a standard runtime error
// whose message names the path (and the component), of a type that tells a missing child from a
// missing component.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/NoComponentException.h"
#include "framework/core/NoNodeException.h"
#include "framework/ui/ViewBase.h"

namespace {

using rkFW::NoComponentException;
using rkFW::NoNodeException;

class PlainView : public rkFW::ViewBase {};

enum class Missing { Child, Component };

struct LookupCase {
    const char* what;
    std::function<void(const PlainView&)> lookup;
    Missing missing;
    std::string message;
};

// A view "Panel" with the children "Buttons/Play" (a rectangle, no button) and "Buttons/Bare"
// (no rectangle either).
class ErrorTypesTest : public ::testing::Test {
protected:
    ErrorTypesTest() {
        engine::GameObject* panel = engine::GameObject::Create("Panel");
        engine::GameObject* buttons = engine::GameObject::Create("Buttons", &panel->transform());
        engine::GameObject::Create("Play", &buttons->transform())->AddComponent<engine::ui::RectTransform>();
        engine::GameObject::Create("Bare", &buttons->transform());
        view = panel->AddComponent<PlainView>();
    }

    engine::Application app;
    PlainView* view = nullptr;
};

TEST_F(ErrorTypesTest, AMissingPartIsARuntimeErrorNamingItsPathAndTheKindOfPartMissing) {
    const LookupCase cases[] = {
        {"object", [](const PlainView& v) { v.FindObject("Buttons/Stop"); }, Missing::Child,
         "Buttons/Stop - Transform is not exsit!"},
        {"component under a missing child", [](const PlainView& v) { v.Find<engine::ui::Button>("Menu/Play"); },
         Missing::Child, "Menu/Play - Transform is not exsit!"},
        {"new component on a missing child", [](const PlainView& v) { v.AddComponent<engine::ui::Image>("Icon"); },
         Missing::Child, "Icon - Transform is not exsit!"},
        {"button", [](const PlainView& v) { v.FindButton("Buttons/Play"); }, Missing::Component,
         "Button@Buttons/Play - Component is not exsit!"},
        {"rectangle", [](const PlainView& v) { v.FindRect("Buttons/Bare"); }, Missing::Component,
         "RectTransform@Buttons/Bare - Component is not exsit!"},
    };
    for (const LookupCase& testCase : cases) {
        SCOPED_TRACE(testCase.what);
        try {
            testCase.lookup(*view);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            // A caller that knows only the standard error still reads what is missing and where.
            EXPECT_EQ(std::string(error.what()), testCase.message);
            EXPECT_EQ(dynamic_cast<const NoNodeException*>(&error) != nullptr, testCase.missing == Missing::Child);
            EXPECT_EQ(dynamic_cast<const NoComponentException*>(&error) != nullptr,
                      testCase.missing == Missing::Component);
        }
    }
}

TEST(ErrorTypesWithoutAMessageTest, SayOnlyTheEndingTheViewsPutAfterThePath) {
    EXPECT_STREQ(NoNodeException().what(), NoNodeException::errorMsg);
    EXPECT_STREQ(NoComponentException().what(), NoComponentException::errorMsg);
}

}  // namespace
