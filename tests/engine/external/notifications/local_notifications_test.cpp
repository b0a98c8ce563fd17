// The notification schedule: kept across a restart, replaced by id, cancelled,
// delivered when due, and sensible about past times and a clock set back.
#include "engine/core/Engine.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using engine::notifications::Delivery;
using engine::notifications::LocalNotifications;

namespace {

// Runs the notification schedule on a clock that the tests move by hand. Launch and Quit stand for
// starting and ending the game's process over one data folder, so a Restart shows what was really
// saved. Delays are passed in seconds while due times are held in milliseconds, and this constant
// converts between them. Deliveries during a run happen in Poll and reach the fixture's banner
// list; those missed while closed are read from a separate list after the next Launch.
constexpr std::int64_t kSecond = 1000;

// One process of the game at a time over the same data folder, on a pinned clock.
class NotificationsTest : public ::testing::Test {
protected:
    // The seed and the test's name go into the folder's name to keep tests apart. It is removed
    // before the launch, so an earlier run leaves no schedule behind.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("th-notify-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        Launch();
    }
    // Quit comes first, so the preferences are closed before their folder is deleted.
    void TearDown() override {
        Quit();
        std::filesystem::remove_all(dir_);
    }
    // The engine comes first, then the preferences that hold the schedule. The clock and the
    // banner handler are set again at each launch, and the clock reads now_ at the time of the
    // call, so changing now_ is enough to move time.
    void Launch() {
        engine_ = std::make_unique<engine::Engine>();
        engine::PlayerPrefs::Open(dir_);
        LocalNotifications::SetClock([this] { return now_; });
        LocalNotifications::SetBannerHandler([this](const Delivery& d) { banners_.push_back(d.id); });
    }
    // Takes down in the opposite order to Launch: preferences first, then the engine.
    void Quit() {
        engine::PlayerPrefs::Close();
        engine_.reset();
    }
    void Restart() {
        Quit();
        Launch();
    }
    std::vector<int> Ids() {
        std::vector<int> out;
        for (const auto& s : LocalNotifications::Schedule()) out.push_back(s.id);
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> engine_;
    // An arbitrary fixed start in milliseconds; it moves when a test changes it.
    std::int64_t now_ = 1'700'000'000 * kSecond;
    std::vector<int> banners_;
};

TEST_F(NotificationsTest, TheScheduleOutlivesTheProcessAndAnIdReplacesItsEarlierEntry) {
    LocalNotifications::ScheduleOnce(2, 600, "Trinklets Hop!", "gift");
    LocalNotifications::ScheduleRepeating(1000, 60, 3600, "Trinklets Hop!", "come back");
    // The same id as the first call, so the delay of 600 s gives way to 120 s and the schedule
    // holds two entries, not three.
    LocalNotifications::ScheduleOnce(2, 120, "Trinklets Hop!", "gift, sooner");
    Restart();
    const auto schedule = LocalNotifications::Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    // The soonest comes first: 60 s for the repeating one, then 120 s, whatever the order of the
    // calls.
    EXPECT_EQ(schedule[0].id, 1000);
    EXPECT_EQ(schedule[0].intervalMs, 3600 * kSecond);
    EXPECT_EQ(schedule[1].id, 2);
    EXPECT_EQ(schedule[1].text, "gift, sooner");
    EXPECT_EQ(schedule[1].dueMs, now_ + 120 * kSecond);

    LocalNotifications::Cancel(1000);
    LocalNotifications::Cancel(77);  // not scheduled: nothing happens
    Restart();
    EXPECT_EQ(Ids(), std::vector<int>{2});
    LocalNotifications::CancelAll();
    Restart();
    EXPECT_TRUE(Ids().empty());
}

TEST_F(NotificationsTest, WhileRunningDueOnesReachTheBannerOnceAndRepeatsComeBack) {
    LocalNotifications::ScheduleOnce(2, 10, "T", "once");
    LocalNotifications::ScheduleRepeating(1000, 20, 30, "T", "again");
    now_ += 9 * kSecond;
    LocalNotifications::Poll();
    EXPECT_TRUE(banners_.empty());
    // Exactly 10 s, the moment it falls due, already counts as due. The second Poll shows that a
    // single notification is gone once delivered.
    now_ += 1 * kSecond;
    LocalNotifications::Poll();
    LocalNotifications::Poll();
    EXPECT_EQ(banners_, std::vector<int>{2});
    now_ += 10 * kSecond;  // 20 s: the repeating one
    LocalNotifications::Poll();
    now_ += 30 * kSecond;  // 50 s: and again
    LocalNotifications::Poll();
    EXPECT_EQ(banners_, (std::vector<int>{2, 1000, 1000}));
    EXPECT_EQ(Ids(), std::vector<int>{1000});
    EXPECT_EQ(LocalNotifications::Delivered().back().channel, Delivery::Channel::Banner);
}

TEST_F(NotificationsTest, ScheduledInThePastIsDueAtOnceNotLost) {
    LocalNotifications::ScheduleOnce(2, -3600, "T", "late");
    ASSERT_EQ(LocalNotifications::Schedule().size(), 1u);
    // A negative delay is raised to zero, so the due time is now and not an hour ago.
    EXPECT_EQ(LocalNotifications::Schedule()[0].dueMs, now_);
    LocalNotifications::Poll();
    EXPECT_EQ(banners_, std::vector<int>{2});
    EXPECT_TRUE(Ids().empty());
}

TEST_F(NotificationsTest, AClockSetBackNeverMakesANotificationWaitLongerThanItsDelay) {
    LocalNotifications::ScheduleOnce(2, 600, "T", "gift");
    LocalNotifications::ScheduleRepeating(1000, 60, 3600, "T", "hourly");
    // Restarted before the clock moves, so the original delays must come from what was saved.
    Restart();
    now_ -= 30 * 24 * 3600 * kSecond;  // the player set the date a month back
    LocalNotifications::Poll();
    auto schedule = LocalNotifications::Schedule();
    ASSERT_EQ(schedule.size(), 2u);
    // Left alone, the due time would be a month and a minute away. It is brought back to now plus
    // the first delay of 60 s, not the repeat interval of 3600 s.
    EXPECT_EQ(schedule[0].dueMs, now_ + 60 * kSecond);
    EXPECT_EQ(schedule[1].dueMs, now_ + 600 * kSecond);
    EXPECT_TRUE(banners_.empty());  // and nothing fires early
    now_ += 60 * kSecond;
    LocalNotifications::Poll();
    EXPECT_EQ(banners_, std::vector<int>{1000});
}

TEST_F(NotificationsTest, WhatCameDueWhileClosedIsReportedOnceAtTheNextStart) {
    LocalNotifications::ScheduleOnce(2, 60, "T", "gift");
    LocalNotifications::ScheduleRepeating(1000, 60, 3600, "T", "hourly");
    LocalNotifications::ScheduleOnce(1007, 7 * 24 * 3600, "T", "a week");
    Quit();
    // Repeats fell due at 1 minute, 1 h 1 min and 2 h 1 min. The extra millisecond keeps the clock
    // off an exact hour.
    now_ += 3 * 3600 * kSecond + 1;  // three hours closed: three repeats missed
    Launch();
    const auto& missed = LocalNotifications::DeliveredWhileClosed();
    ASSERT_EQ(missed.size(), 2u);
    EXPECT_EQ(missed[0].text, "gift");
    EXPECT_TRUE(missed[0].whileClosed);
    EXPECT_EQ(missed[1].id, 1000);  // once, not once per missed repeat
    // What was missed goes to its own list and does not reach the banner handler.
    EXPECT_TRUE(banners_.empty());
    const auto schedule = LocalNotifications::Schedule();
    // The weekly one and the repeating one remain; the gift was delivered and is gone.
    ASSERT_EQ(schedule.size(), 2u);
    EXPECT_GT(schedule[0].dueMs, now_);  // the hourly one, on its next hour
    EXPECT_LE(schedule[0].dueMs, now_ + 3600 * kSecond);

    // No time passes in this second restart, so an empty list means that the earlier report is not
    // repeated.
    Restart();
    EXPECT_TRUE(LocalNotifications::DeliveredWhileClosed().empty());
}

TEST_F(NotificationsTest, SwitchedOffDeliversNothingAndTheBadgeIsKept) {
    LocalNotifications::SetBadge(3);
    LocalNotifications::SetEnabled(false);
    // Due at once, so being switched off is the one thing that holds it back.
    LocalNotifications::ScheduleOnce(2, 0, "T", "x");
    LocalNotifications::Poll();
    EXPECT_TRUE(banners_.empty());
    Restart();
    EXPECT_FALSE(LocalNotifications::Enabled());
    EXPECT_EQ(LocalNotifications::Badge(), 3);
    LocalNotifications::SetBadge(-1);  // "unchanged"
    EXPECT_EQ(LocalNotifications::Badge(), 3);
}

TEST_F(NotificationsTest, OpenedFromANotificationReachesAClickHandlerSetLater) {
    LocalNotifications::ScheduleOnce(1001, 60, "T", "day one");
    // Called before a handler exists, and a minute before the notification is due. The click is
    // held until a handler is set.
    LocalNotifications::OpenedFrom(1001);
    std::vector<std::string> clicked;
    LocalNotifications::SetClickedHandler([&](const Delivery& d) { clicked.push_back(d.text); });
    // The second handler gets nothing, since the click was handed to the first; otherwise the text
    // would be listed twice.
    LocalNotifications::SetClickedHandler([&](const Delivery& d) { clicked.push_back(d.text); });
    EXPECT_EQ(clicked, std::vector<std::string>{"day one"});
}

} // namespace
