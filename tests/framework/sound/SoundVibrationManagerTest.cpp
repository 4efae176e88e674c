// The sound and vibration manager over real audio sources and the haptic player: the stored
// settings (first start, what reads as muted, a new application reading them), music that is
// remembered while muted and never restarted by asking for it again, layered and refused sounds,
// stopping by exact name, the looping effect, muted haptics and a missing clip told once.
#include "framework/sound/SoundVibrationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"

using engine::AudioSource;
using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using rkFW::SoundVibrationManager;
using services::HapticType;

namespace {

// Frames of an eighth of a second keep the clock exact in binary.
constexpr double step = 0.125;

// Builds a temporary data folder with a preferences database and generated WAV clips, then runs an
// application over it. Tests call the manager, step frames so that requested clips arrive and
// play, and read the outcome from the three audio sources, the captured log and the stored
// settings. Init has to run before the sources exist.
class SoundVibrationManagerTest : public ::testing::Test {
protected:
    SoundVibrationManagerTest() {
        // The data path points at the temporary folder, where AddClip writes its files, so loads
        // find these clips.
        engine::Paths::SetDataPath(folder.Path().string());
        Prefs::Open(folder.File("data/prefs.sqlite"));
        engine::RegisterAudioComponents();
        // At 0.125 s a frame, "music" and "theme" last 32 frames, "bounce" 4, "long" 16 and
        // "mowing" 8. The frame counts in the tests rely on these lengths.
        AddClip("music", 4.0);
        AddClip("theme", 4.0);
        AddClip("bounce", 0.5);
        AddClip("long", 2.0);
        AddClip("mowing", 1.0);
        app = std::make_unique<engine::Application>();
    }
    ~SoundVibrationManagerTest() override {
        // The application has to end while the preferences are still open. Left to member
        // destruction it would end after this body, when they are already closed.
        app.reset();
        Prefs::Close();
        engine::Paths::SetDataPath("");
    }

    // The name without its extension is what the manager is asked for. Tests may also call this
    // later, to make a missing clip appear.
    void AddClip(const std::string& name, double seconds) {
        const std::filesystem::path audio = folder.Path() / "Resources" / "Audio";
        std::filesystem::create_directories(audio);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // when the method returns.
        std::ofstream(audio / (name + ".wav"), std::ios::binary) << WavSeconds(seconds);
    }

    // Looked up anew on every call, because some tests replace the application and a kept
    // reference could outlive its manager.
    static SoundVibrationManager& Manager() { return SoundVibrationManager::Instance(); }
    /// The manager's sources in the order Init adds them.
    static AudioSource& Music() { return *Sources().at(0); }
    static AudioSource& Sound() { return *Sources().at(1); }
    static AudioSource& Loop() { return *Sources().at(2); }
    // Empty before Init, in which case the at() calls of the three accessors above throw.
    static std::vector<AudioSource*> Sources() { return Manager().gameObject().GetComponents<AudioSource>(); }

    /// Lets clips that were asked for arrive (and the sources keep time).
    void Frames(int count = 2) {
        // The default of two frames is 0.25 s: a clip has time to arrive, and even "bounce" with
        // its 0.5 s is still playing afterwards.
        for (int i = 0; i < count; ++i) app->StepBy(step);
    }

    /// How many times a clip of that name started playing since the capture began.
    static int Starts(const LogCapture& log, const std::string& name) {
        // The text also matches "plays 'bounce' once", so layered sounds are counted too. The
        // closing quote keeps longer names from matching.
        return log.Count(LogLevel::Debug, "plays '" + name + "'");
    }

    TemporaryFolder folder;
    std::unique_ptr<engine::Application> app;
};

TEST_F(SoundVibrationManagerTest, AFirstStartWithAnEmptyStoreHasEverythingOnAndStoresThreeZeros) {
    Manager().Init();
    EXPECT_FALSE(Manager().MusicMute());
    EXPECT_FALSE(Manager().SoundMute());
    EXPECT_FALSE(Manager().VibrationMute());
    for (const std::string* key : {&SoundVibrationManager::Music_Mute_Settings_Key,
                                   &SoundVibrationManager::Sound_Mute_Settings_Key,
                                   &SoundVibrationManager::Vibration_Mute_Settings_Key}) {
        EXPECT_TRUE(Prefs::HasKey(*key)) << *key;
        // The default of -7 tells a stored 0 from a key that is missing.
        EXPECT_EQ(Prefs::GetInt(*key, -7), 0) << *key;
    }
    ASSERT_EQ(Sources().size(), 3u) << "music, sound and loop sources on the manager's own object";
    EXPECT_TRUE(Music().loop());
    EXPECT_FALSE(Sound().loop());
    for (AudioSource* source : Sources()) EXPECT_FALSE(source->playOnAwake() || source->isPlaying());
}

TEST_F(SoundVibrationManagerTest, AStoredValueAboveZeroReadsAsMutedAndIsStoredBackAsOne) {
    struct Case {
        int32_t stored;
        bool muted;
    };
    for (const Case& c : {Case{5, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        // The old application is gone before the raw values are written, so Init of the new one
        // has to read them from the store.
        app.reset();
        Prefs::SetInt(SoundVibrationManager::Music_Mute_Settings_Key, c.stored);
        Prefs::SetInt(SoundVibrationManager::Sound_Mute_Settings_Key, c.stored);
        Prefs::SetInt(SoundVibrationManager::Vibration_Mute_Settings_Key, c.stored);
        app = std::make_unique<engine::Application>();
        Manager().Init();
        EXPECT_EQ(Manager().MusicMute(), c.muted);
        EXPECT_EQ(Manager().SoundMute(), c.muted);
        EXPECT_EQ(Manager().VibrationMute(), c.muted);
        EXPECT_EQ(Music().mute(), c.muted);
        EXPECT_EQ(Sound().mute(), c.muted);
        EXPECT_EQ(Loop().mute(), c.muted);
        // The stored value is normalised: 5 becomes 1 and -1 becomes 0.
        EXPECT_EQ(Prefs::GetInt(SoundVibrationManager::Music_Mute_Settings_Key), c.muted ? 1 : 0);
    }
}

TEST_F(SoundVibrationManagerTest, MusicAskedForWhileMutedIsRememberedAndPlaysAtFullVolumeOnlyWhenResumed) {
    // The first argument mutes the music; the other two leave sound and vibration on.
    Manager().Init(true, false, false);
    LogCapture log;
    Manager().PlayerMusic("music", 0.5f);
    Frames();
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_EQ(Starts(log, "music"), 0);

    // Unmuting lifts the mute and stores 0, while the remembered name waits for PlayerLastMusic.
    Manager().MuteMusic(false);
    Frames();
    EXPECT_FALSE(Music().isPlaying()) << "unmuting does not resume the music";
    EXPECT_EQ(Prefs::GetInt(SoundVibrationManager::Music_Mute_Settings_Key), 0);

    Manager().PlayerLastMusic();
    Frames();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FALSE(Music().mute());
    // Stops the test here if no clip was set, as the next line dereferences it.
    ASSERT_NE(Music().clip(), nullptr);
    EXPECT_EQ(Music().clip()->name(), "music");
    // The 0.5 asked for while muted is not kept with the name; the resumed music plays at 1.
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
}

TEST_F(SoundVibrationManagerTest, AskingForTheMusicThatPlaysKeepsItRunningAndAStoppedOneStartsAgainFromTheCache) {
    Manager().Init();
    LogCapture log;
    Manager().PlayerMusic("music", 1);
    Frames();
    // Held to compare after the stop: the same pointer then shows that the clip was not loaded a
    // second time.
    const std::shared_ptr<engine::AudioClip> loaded = Music().clip();
    ASSERT_NE(loaded, nullptr);
    Manager().PlayerMusic("music", 1);
    Frames();
    EXPECT_EQ(Starts(log, "music"), 1) << "no restart";

    Manager().StopMusic();
    EXPECT_FALSE(Music().isPlaying());
    Manager().PlayerMusic("music", 1);
    // Checked with no frame in between, so a start that waited for a load would fail here.
    EXPECT_TRUE(Music().isPlaying()) << "started at once, without a load";
    EXPECT_EQ(Music().clip(), loaded);
    EXPECT_EQ(Starts(log, "music"), 2);

    Manager().PlayerMusic("theme", 1);
    Frames();
    EXPECT_EQ(Music().clip()->name(), "theme") << "another name replaces the music";
    // 40 frames are 5 s, past the 4 s of "theme", so a source that did not loop would have ended.
    Frames(40);
    EXPECT_TRUE(Music().isPlaying()) << "music loops past its length";
}

TEST_F(SoundVibrationManagerTest, ASoundIsLayeredOverAPlayingOneWhileTryPlaySoundRefuses) {
    Manager().Init();
    LogCapture log;
    Manager().PlaySound("long", 1);
    Frames();
    ASSERT_TRUE(Sound().isPlaying());
    // "long" is 2 s long and has run for 0.25 s at most, so both requests meet a source that is
    // playing.
    Manager().PlaySound("bounce", 0.5f);
    Manager().TryPlaySound("music", 1);
    Frames();
    EXPECT_EQ(log.Count(LogLevel::Debug, "plays 'bounce' once"), 1) << "layered over the clip that plays";
    EXPECT_EQ(Sound().clip()->name(), "long") << "a layered sound is not the source's clip";
    // A layered request sets the volume of the source itself, which "long" is also using.
    EXPECT_FLOAT_EQ(Sound().volume(), 0.5f);
    EXPECT_EQ(Starts(log, "music"), 0) << "TryPlaySound refuses while a sound plays";

    // 2.5 s more outlasts what is left of "long", so the next request finds the source idle.
    Frames(20);
    ASSERT_FALSE(Sound().isPlaying());
    Manager().TryPlaySound("bounce", 1);
    Frames();
    EXPECT_EQ(Sound().clip()->name(), "bounce") << "with nothing playing it plays as the source's own clip";
}

TEST_F(SoundVibrationManagerTest, StopSoundWithANameStopsOnlyTheSourcesOwnClipOfExactlyThatName) {
    struct Case {
        const char* name;
        bool stops;
    };
    Manager().Init();
    for (const Case& c : {Case{"bounce", false}, Case{"Long", false}, Case{"long ", false}, Case{"long", true},
                          Case{"", true}}) {
        SCOPED_TRACE(c.name);
        // The source is idle at this point, so "long" becomes its own clip instead of being
        // layered.
        Manager().PlaySound("long", 1);
        // "long" has to be playing before "bounce" is asked for, or "bounce" would not be layered
        // over it.
        Frames();
        Manager().PlaySound("bounce", 1);  // layered: not the source's clip
        Frames();
        ASSERT_TRUE(Sound().isPlaying());
        // "bounce" can be heard but is not the source's clip, and "Long" and "long " differ by
        // case and by a space, so none of these stops it.
        Manager().StopSound(c.name);
        EXPECT_EQ(Sound().isPlaying(), !c.stops);
        // Clears the source for the next case, also where the named stop left it playing.
        Manager().StopSound();
    }
}

TEST_F(SoundVibrationManagerTest, ALoopingEffectPlaysUnderTheOthersUntilStoppedOrMuted) {
    Manager().Init();
    LogCapture log;
    Manager().PlayLoopSound("mowing", 1);
    Frames();
    Manager().PlaySound("bounce", 1);
    Manager().PlayLoopSound("mowing", 1);
    // 16 frames are 2 s, twice the length of "mowing". A repeat within the loop logs no new start,
    // so the count below stays at 1.
    Frames(16);
    EXPECT_TRUE(Loop().isPlaying()) << "past the clip's length";
    EXPECT_EQ(Starts(log, "mowing"), 1) << "asking again leaves it running";
    Manager().StopSound();
    EXPECT_TRUE(Loop().isPlaying()) << "stopping the effects leaves the loop alone";
    Manager().StopLoopSound();
    EXPECT_FALSE(Loop().isPlaying());

    // Both sources are made to play again, so that MuteSound has something to stop on each.
    Manager().PlayLoopSound("mowing", 1);
    Manager().PlaySound("long", 1);
    Frames();
    ASSERT_TRUE(Loop().isPlaying() && Sound().isPlaying());
    Manager().MuteSound(true);
    EXPECT_FALSE(Loop().isPlaying() || Sound().isPlaying()) << "muting stops every effect at once";
    // Requests made while muted start nothing, whichever of the three calls they use.
    Manager().PlayLoopSound("mowing", 1);
    Manager().PlaySound("bounce", 1);
    Manager().TryPlaySound("bounce", 1);
    Frames();
    EXPECT_FALSE(Loop().isPlaying() || Sound().isPlaying());
}

TEST_F(SoundVibrationManagerTest, ARandomPickFromANameListPlaysOneOfThemAndAnEmptyListNothing) {
    Manager().Init();
    LogCapture log;
    Manager().PlaySound(std::vector<std::string>{});
    Frames();
    EXPECT_FALSE(Sound().isPlaying());
    // The vector type is spelled out because a bare pair of string literals could also initialise
    // a std::string, taking the two pointers as an iterator range.
    Manager().PlaySound(std::vector<std::string>{"bounce", "long"});
    Frames();
    // The pick is random, so the sum is checked: one of the two names started, and just once.
    EXPECT_EQ(Starts(log, "bounce") + Starts(log, "long"), 1);
    EXPECT_FLOAT_EQ(Sound().volume(), 1.0f);
}

TEST_F(SoundVibrationManagerTest, HapticsPlayOnlyWhileVibrationIsOn) {
    // The third argument mutes vibration.
    Manager().Init(false, false, true);
    LogCapture log;
    Manager().Vibrate(HapticType::MediumImpact);
    Manager().VibrateByPlatform();
    // The bare prefix matches a haptic of any type, so neither call may have reached the player.
    EXPECT_EQ(log.Count(LogLevel::Debug, "Haptic "), 0);

    Manager().MuteVibration(false);
    EXPECT_EQ(Prefs::GetInt(SoundVibrationManager::Vibration_Mute_Settings_Key), 0);
    Manager().Vibrate(HapticType::MediumImpact);
    Manager().VibrateByPlatform();
    EXPECT_EQ(log.Count(LogLevel::Debug, "Haptic MediumImpact"), 1);
    // The two calls can be told apart in the log: Vibrate played the type it was given,
    // VibrateByPlatform a HeavyImpact.
    EXPECT_EQ(log.Count(LogLevel::Debug, "Haptic HeavyImpact"), 1);
}

TEST_F(SoundVibrationManagerTest, ANewApplicationOverTheSameDataFolderReadsTheSettingsBack) {
    Manager().Init();
    Manager().MuteMusic(true);
    Manager().MuteVibration(true);
    app.reset();
    Prefs::Close();

    // The database is closed and opened again, so the settings must have reached the file and not
    // just the memory of the first application.
    Prefs::Open(folder.File("data/prefs.sqlite"));
    app = std::make_unique<engine::Application>();
    // Without arguments Init takes its settings from the store, here muted music and vibration
    // with sound left on.
    Manager().Init();
    EXPECT_TRUE(Manager().MusicMute());
    EXPECT_FALSE(Manager().SoundMute());
    EXPECT_TRUE(Manager().VibrationMute());
    EXPECT_TRUE(Music().mute());
    EXPECT_FALSE(Sound().mute());
}

TEST_F(SoundVibrationManagerTest, AMissingClipIsToldOnceWithItsPathAndTheRestPlaysOn) {
    Manager().Init();
    LogCapture log;
    Manager().PlaySound("nowhere", 1);
    // The first load has to fail before the next requests, which then repeat a path already
    // reported.
    Frames();
    Manager().PlaySound("nowhere", 1);
    // Music asks for the same path, so the single error below holds across both kinds of request.
    Manager().PlayerMusic("nowhere", 1);
    Frames();
    EXPECT_EQ(log.Count(LogLevel::Error, "'Audio/nowhere'"), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_FALSE(Sound().isPlaying() || Music().isPlaying());

    // The clip exists from here on. A failed load is not remembered as final, so the next request
    // finds it.
    AddClip("nowhere", 0.5);
    Manager().PlaySound("nowhere", 1);
    Frames();
    EXPECT_EQ(Starts(log, "nowhere"), 1) << "a later request tries again";
}

TEST_F(SoundVibrationManagerTest, BeforeInitEveryRequestIsIgnored) {
    LogCapture log;
    Manager().PlaySound("bounce", 1);
    Manager().PlayerMusic("music", 1);
    Manager().PlayLoopSound("mowing", 1);
    Manager().PlaySoundOneShot("bounce");
    Manager().VibrateByPlatform();
    // Gives a load that was started by mistake time to arrive and show up in the log.
    Frames();
    EXPECT_TRUE(Sources().empty());
    // No line at any level: ignored requests do not even warn.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
