/*
 * Checks how a clip's length, frame count and sample data follow from each other, whether it is
 * made from a length or from samples.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AudioClip, LengthOnlyClipHasNoSamples) {
    AudioClipPtr clip = AudioClip::Create("Hop", 0.25, 22050, 2);
    EXPECT_EQ(clip->name(), "Hop");
    EXPECT_DOUBLE_EQ(clip->length(), 0.25);
    // 0.25 s x 22050 Hz = 5512.5 frames, rounded up.
    EXPECT_EQ(clip->lengthSamples(), 5513);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FALSE(clip->hasData());
    EXPECT_DOUBLE_EQ(AudioClip::Create("Bad", -3.0)->length(), 0.0);
}

TEST(AudioClip, SamplesSetTheLengthInWholeFrames) {
    // 8001 samples in stereo make 4000 whole frames, and 4000 / 8000 Hz = 0.5 s.
    AudioClipPtr clip = AudioClip::FromSamples("Beep", std::vector<float>(8001, 0.5f), 8000, 2);
    EXPECT_EQ(clip->samples().size(), 8000u) << "the odd sample is not a whole stereo frame";
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->lengthSamples(), 4000);

    const auto version = clip->dataVersion();
    clip->SetData(std::vector<float>(16000, 0.0f));
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    EXPECT_NE(clip->dataVersion(), version);
}

TEST(AudioClip, UnloadingKeepsTheLength) {
    AudioClipPtr clip = AudioClip::FromSamples("Beep", std::vector<float>(4410, 0.1f), 44100);
    const auto version = clip->dataVersion();
    // Dropping the samples counts as a data change too, so the version must differ.
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->hasData());
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    EXPECT_NE(clip->dataVersion(), version);
}

} // namespace
