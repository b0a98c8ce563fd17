/*
 * Checks the logging macros and the TavLog functions behind them: the class tag in front of a
 * message, the trace after it, the level, and when a line is written. Each message goes to two
 * places, the static TavLog::logs list and the engine log captured by the fixture, and the tests
 * compare both. The callers return their own line number so that the expected trace can be built
 * exactly.
 */
#include "game/services/TavLog.h"

#include "engine/core/Application.h"
#include "support/EngineTest.h"

#include <string>

using namespace engine;
using Tavrin::TavLog;
using testing_support::EngineTest;

namespace {

struct LogCaller {
    static constexpr const char* kLogTag = "LogCaller";
    // The macro and __LINE__ must share one source line, or the returned number would no longer
    // match the one in the trace.
    int Say(const std::string& message) { TAVLOG(message); return __LINE__; }
    int Warn(const std::string& message) { TAVLOG_ERROR(message); return __LINE__; }
    void SayInColor(const std::string& message) { TAVLOG(message, "red"); }
};

// Declares no kLogTag, so the name resolves to the one inherited from LogCaller.
struct QuietCaller : LogCaller {
    void Mumble() { TAVLOG("hm"); }
};

int SayFromNowhere() { TAVLOG("free"); return __LINE__; }

class TavLogTest : public EngineTest {
protected:
    // The list and both switches are static and outlive a test, so they are set here and again in
    // the destructor.
    TavLogTest() {
        TavLog::logs.clear();
        TavLog::enableOnRelease = true;
        Application::SetDevelopmentBuild(false);
    }
    ~TavLogTest() override {
        TavLog::logs.clear();
        TavLog::enableOnRelease = true;
        Application::SetDevelopmentBuild(false);
    }
    // Builds the expected frame, such as "-   [LogCaller] Say() (file) Ln:529 " with a line break.
    // __FILE__ matches because the macros are expanded in this same source.
    std::string Trace(const char* type, const char* method, int line) {
        return std::string("-   [") + type + "] " + method + "() (" + __FILE__ + ") Ln:" + std::to_string(line) + " \n";
    }
};

TEST_F(TavLogTest, LineNamesTheCallingClassAndTheWrittenLineCarriesItsFrame) {
    const int line = LogCaller().Say("hello");
    ASSERT_EQ(TavLog::logs.size(), 1u);
    EXPECT_EQ(TavLog::logs[0], "[LogCaller] hello");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "[LogCaller] hello\n" + Trace("LogCaller", "Say", line));
}

TEST_F(TavLogTest, ErrorsAreWrittenAtErrorLevel) {
    const int line = LogCaller().Warn("broken");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "[LogCaller] broken\n" + Trace("LogCaller", "Warn", line));
    EXPECT_EQ(TavLog::logs, (std::vector<std::string>{"[LogCaller] broken"}));
}

TEST_F(TavLogTest, CodeOutsideATaggedClassLogsAsNoClass) {
    const int line = SayFromNowhere();
    // A direct call passes no call site, so the tag falls back to NoClass and the written text
    // stops after the message's line break.
    TavLog::Log("plain");
    EXPECT_EQ(TavLog::logs, (std::vector<std::string>{"[NoClass] free", "[NoClass] plain"}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "[NoClass] free\n" + Trace("NoClass", "SayFromNowhere", line));
    EXPECT_EQ(log.Lines()[1].text, "[NoClass] plain\n");  // no site, no frame
    EXPECT_EQ(TavLog::CallingClass(), "[NoClass]");
    EXPECT_EQ(TavLog::StackTrace(), "");
}

TEST_F(TavLogTest, AClassWithoutItsOwnTagLogsUnderItsBaseTag) {
    QuietCaller().Mumble();
    EXPECT_EQ(TavLog::logs, (std::vector<std::string>{"[LogCaller] hm"}));
}

TEST_F(TavLogTest, ColorIsIgnoredOutsideTheEditor) {
    ASSERT_FALSE(Application::isEditor());
    LogCaller().SayInColor("tinted");
    EXPECT_EQ(TavLog::logs, (std::vector<std::string>{"[LogCaller] tinted"}));
    EXPECT_FALSE(log.Contains("color"));
}

TEST_F(TavLogTest, LinesAreKeptInOrderAndWrittenOnlyWhenAllowed) {
    struct Case {
        bool enableOnRelease;
        bool development;
        bool written;
    };
    // A line is written when either switch is on. Only the second case, with both off, writes
    // nothing.
    const Case cases[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enableOnRelease " << c.enableOnRelease << ", development " << c.development);
        TavLog::enableOnRelease = c.enableOnRelease;
        Application::SetDevelopmentBuild(c.development);
        log.Clear();
        // The list grows by two per case, so the messages read case 0, case 2, case 4 and case 6.
        const std::string message = "case " + std::to_string(expected.size());
        LogCaller().Say(message);
        TavLog::LogError(message);
        expected.push_back("[LogCaller] " + message);
        expected.push_back("[NoClass] " + message);
        EXPECT_EQ(log.Lines().size(), c.written ? 2u : 0u);
    }
    // All eight lines are kept, those of the unwritten case included, because the switches affect
    // writing and not the list.
    EXPECT_EQ(TavLog::logs, expected);
}

} // namespace
