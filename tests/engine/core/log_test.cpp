// The log: overlong lines are cut, a line repeated back to back is counted.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;

TEST(LogLines, LongLinesAreCutAndRepeatsAreCounted) {
    const bool echo = Log::Echo();
    Log::SetEcho(true);
    Log::Flush();
    testing::internal::CaptureStderr();
    engine::LogCapture capture;
    Log::Error("Level name: " + std::string(10'000'000, 'x'));
    for (int i = 0; i < 100'000; ++i) Log::Warning("no such texture");
    Log::Info("done");
    Log::Flush();
    const std::string err = testing::internal::GetCapturedStderr();
    Log::SetEcho(echo);
#ifndef __EMSCRIPTEN__  // under node the captured stream stays empty: the page's console has its own path
    EXPECT_LT(err.size(), 3 * Log::MAX_LINE_BYTES);
    EXPECT_NE(err.find("more bytes cut)"), std::string::npos);
    EXPECT_NE(err.find("warning: no such texture\n(the line above repeated 99999 more times)\ndone\n"),
              std::string::npos)
        << err.substr(err.size() > 300 ? err.size() - 300 : 0);
#endif
    ASSERT_FALSE(capture.Lines().empty());
    EXPECT_LE(capture.Lines().front().text.size(), Log::MAX_LINE_BYTES + 40);
}
