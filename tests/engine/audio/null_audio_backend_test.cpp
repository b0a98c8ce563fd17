#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A long headless run starts a voice now and then for ever: the record of
// plays keeps the newest ones, in order, and stays bounded.
TEST(NullAudioBackend, KeepsTheNewestPlaysAndStaysBounded) {
    engine::NullAudioBackend null;
    constexpr std::size_t kKept = engine::NullAudioBackend::kKeptPlays;
    const std::size_t starts = 5 * kKept + 7;
    engine::VoiceId last = 0;
    for (std::size_t i = 0; i < starts; ++i) {
        engine::VoiceStart voice;
        voice.sourceName = "Hopper" + std::to_string(i);
        voice.time = static_cast<double>(i);
        last = null.Start(voice);
        null.Stop(last);
        ASSERT_LE(null.plays().size(), 2 * kKept) << "after " << i + 1 << " starts";
    }
    const auto& plays = null.plays();
    ASSERT_GE(plays.size(), kKept);
    EXPECT_EQ(plays.back().voice, last);
    EXPECT_EQ(plays.back().source, "Hopper" + std::to_string(starts - 1));
    for (std::size_t i = 1; i < plays.size(); ++i)
        ASSERT_EQ(plays[i].voice, plays[i - 1].voice + 1) << "kept plays are the newest, oldest first";
    EXPECT_EQ(null.activeCount(), 0);
}

} // namespace
