/*
 * Drives HapticPlayer against simulated SDL game controllers and checks the two results of a Play
 * call: the motor levels that reach the controller and the line that is logged. A
 * VirtualController attaches itself to SDL when constructed, so a later Play can find it; SDL
 * passes the levels to its callback, which stores them for comparison. SDL's controller support
 * must be running before a virtual controller is attached, which the fixture sees to. Tests are
 * skipped when a real controller is present, as it could be picked instead.
 */
#include "services/haptics/HapticPlayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using services::HapticPlayer;
using services::HapticType;

// Listed in the order of the numeric values 0 to 6. The pattern test relies on this order when it
// takes entries 4, 5 and 6 as the light, medium and heavy impacts.
constexpr HapticType allKinds[] = {HapticType::Selection,   HapticType::Success,      HapticType::Warning,
                                   HapticType::Failure,     HapticType::LightImpact,  HapticType::MediumImpact,
                                   HapticType::HeavyImpact};

/// A game controller that exists only inside SDL and records the motor levels it is asked for.
class VirtualController {
public:
    explicit VirtualController(bool canRumble = true) {
        SDL_VirtualJoystickDesc description{};
        description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        description.naxes = SDL_CONTROLLER_AXIS_MAX;
        description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        description.name = "Lawn Pad";
        // SDL hands this pointer back to the callback, so the object must stay at its address
        // while attached. That is why copying is deleted and the optional below builds its
        // controller in place.
        description.userdata = this;
        // Leaving the callback null gives a controller that SDL reports as unable to rumble.
        if (canRumble) description.Rumble = &VirtualController::Rumble;
        index_ = SDL_JoystickAttachVirtualEx(&description);
        EXPECT_GE(index_, 0) << SDL_GetError();
        // A device index can shift when controllers come and go, whereas the instance id stays
        // with the device, so the id is what Unplug searches for.
        id_ = SDL_JoystickGetDeviceInstanceID(index_);
    }
    ~VirtualController() { Unplug(); }
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Can be called more than once: the flag makes the destructor's call do nothing after an
    // explicit unplug. The object outlives its device, so its recorded rumbles can still be read.
    void Unplug() {
        if (!plugged_) return;
        plugged_ = false;
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id_) SDL_JoystickDetachVirtual(index);
    }

    /// Motor levels received, in order, leaving out the "stop" SDL sends when a controller closes.
    std::vector<std::pair<Uint16, Uint16>> rumbles;

private:
    static int Rumble(void* user, Uint16 low, Uint16 high) {
        if (low != 0 || high != 0) static_cast<VirtualController*>(user)->rumbles.emplace_back(low, high);
        return 0;
    }

    int index_ = -1;
    SDL_JoystickID id_ = -1;
    bool plugged_ = true;
};

class HapticPlayerTest : public ::testing::Test {
protected:
    // Holds SDL's controller support for the test's own virtual controllers.
    void SetUp() override {
        // SDL counts these starts, so the matching quit in TearDown releases the fixture's own
        // hold.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real controller is attached to this machine";
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(HapticPlayerTest, WithoutAControllerEveryKindIsSilentButLogged) {
    HapticPlayer player;
    LogCapture capture;
    for (HapticType kind : allKinds) player.Play(kind);
    std::vector<std::string> expected;
    for (HapticType kind : allKinds) expected.push_back("Haptic " + std::string(HapticPlayer::Name(kind)) + ": no game controller attached");
    EXPECT_EQ(capture.Texts(LogLevel::Debug), expected);
}

TEST_F(HapticPlayerTest, KindsCarryThePluginsNamesAndValues) {
    // Spells out the numbers, so that reordering the enumeration fails here even if the names
    // still fit their constants.
    const std::pair<int32_t, const char*> names[] = {{0, "Selection"},   {1, "Success"},      {2, "Warning"},
                                                     {3, "Failure"},     {4, "LightImpact"},  {5, "MediumImpact"},
                                                     {6, "HeavyImpact"}};
    for (auto [value, name] : names) EXPECT_EQ(HapticPlayer::Name(static_cast<HapticType>(value)), name);
}

TEST_F(HapticPlayerTest, EachKindRumblesTheControllerWithItsOwnPattern) {
    VirtualController pad;
    HapticPlayer player;
    LogCapture capture;
    for (HapticType kind : allKinds) player.Play(kind);
    // Stops the test on a mismatch, because the fixed indices below would otherwise read past the
    // end.
    ASSERT_EQ(pad.rumbles.size(), std::size(allKinds)) << "every kind reaches the motors";
    for (size_t i = 0; i < pad.rumbles.size(); ++i)
        for (size_t j = i + 1; j < pad.rumbles.size(); ++j)
            EXPECT_NE(pad.rumbles[i], pad.rumbles[j]) << "kinds " << i << " and " << j << " feel the same";
    // Impacts grow heavier on both motors: light, then medium, then heavy.
    const auto light = pad.rumbles[4];
    const auto medium = pad.rumbles[5];
    const auto heavy = pad.rumbles[6];
    EXPECT_LT(light.first, medium.first);
    EXPECT_LT(medium.first, heavy.first);
    EXPECT_LT(light.second, medium.second);
    EXPECT_LT(medium.second, heavy.second);
    for (HapticType kind : allKinds) {
        EXPECT_EQ(capture.Count(LogLevel::Debug, "Haptic " + std::string(HapticPlayer::Name(kind)) + ": rumble "), 1);
    }
    EXPECT_EQ(capture.Count(LogLevel::Debug, " ms on 'Lawn Pad'"), static_cast<int>(std::size(allKinds)));
}

TEST_F(HapticPlayerTest, AnUnpluggedControllerIsLetGoAndTheNextOneIsUsed) {
    HapticPlayer player;
    // An optional lets the first controller appear after the player was created, which shows that
    // the player looks for a device at Play and not just at construction.
    std::optional<VirtualController> first;
    first.emplace();
    player.Play(HapticType::HeavyImpact);
    EXPECT_EQ(first->rumbles.size(), 1u);
    first->Unplug();
    LogCapture capture;
    player.Play(HapticType::HeavyImpact);
    EXPECT_EQ(capture.Count(LogLevel::Debug, "Haptic HeavyImpact: no game controller attached"), 1);
    VirtualController second;
    player.Play(HapticType::HeavyImpact);
    EXPECT_EQ(second.rumbles.size(), 1u);
    // Still the one rumble from before the unplugging, so the last Play reached the second
    // controller alone.
    EXPECT_EQ(first->rumbles.size(), 1u);
}

TEST_F(HapticPlayerTest, AControllerWithoutMotorsStaysSilentAndSaysSo) {
    VirtualController pad(false);
    HapticPlayer player;
    LogCapture capture;
    player.Play(HapticType::MediumImpact);
    EXPECT_EQ(capture.Count(LogLevel::Debug, "Haptic MediumImpact: cannot rumble "), 1);
}

TEST_F(HapticPlayerTest, ValuesOutsideTheSevenKindsAreRefusedWithAWarning) {
    VirtualController pad;
    HapticPlayer player;
    LogCapture capture;
    // Covers the first value past the range, one below it and one far outside. Each must be
    // refused before a motor level is chosen, so the controller records nothing.
    for (int32_t value : {7, -1, 1000}) player.Play(static_cast<HapticType>(value));
    EXPECT_TRUE(pad.rumbles.empty());
    for (int32_t value : {7, -1, 1000})
        EXPECT_EQ(capture.Count(LogLevel::Warning, "Haptic kind " + std::to_string(value) + " does not exist"), 1);
    // An unknown kind has an empty name, not a null or a neighbouring one.
    EXPECT_EQ(HapticPlayer::Name(static_cast<HapticType>(7)), "");
}

}  // namespace
