/*
 * Checks through one shared template that both lookup exceptions expose their fixed message
 * suffix, use it as the default text and keep a longer text unchanged.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/core/NoComponentException.h"
#include "framework/core/NoNodeException.h"

namespace {

template <typename Error>
void ExpectErrorType(const std::string& expectedErrorMsg, const std::string& viewMessagePrefix) {
    EXPECT_EQ(Error::errorMsg, expectedErrorMsg);
    EXPECT_EQ(Error().what(), expectedErrorMsg) << "without arguments the message is errorMsg";
    // Joins the parts into the full message, for example "Panel/Buttons/Play - Transform is not
    // exsit!".
    const std::string built = viewMessagePrefix + Error::errorMsg;
    EXPECT_EQ(Error(built).what(), built);
    try {
        throw Error(built);
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(error.what(), built);
    }
}

TEST(ErrorTypesTest, NoNodeExceptionCarriesTheChildPathMessage) {
    ExpectErrorType<rkFW::NoNodeException>(" - Transform is not exsit!", "Panel/Buttons/Play");
}

TEST(ErrorTypesTest, NoComponentExceptionCarriesTheComponentMessage) {
    ExpectErrorType<rkFW::NoComponentException>(" - Component is not exsit!", "Button@Panel/Buttons/Play");
}

}  // namespace
