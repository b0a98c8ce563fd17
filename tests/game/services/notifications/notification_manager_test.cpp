// The game's notification manager over the real notification assets: launch
// reminders scheduled at start-up, the opt-in, the badge, the clicked record,
// and permissions that need no asking on the desktop.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/services/notifications/PermissionManager.h"
#include "game/services/notifications/TavNotificationManager.h"

#include <gtest/gtest.h>

using engine::notifications::LocalNotifications;
using Tavrin::NotificationID;
using Tavrin::TavNotificationManager;

namespace {

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::Resources::SetContentRoot(std::string(TH_SOURCE_DIR) + "/content");
        // The clock returns a fixed member, so due times can be compared exactly rather than
        // within a tolerance.
        LocalNotifications::SetClock([this] { return now_; });
    }
    // Keeps the order of the schedule, so comparing the result with a list checks order as well as
    // content.
    std::vector<int> Ids() {
        std::vector<int> out;
        for (const auto& s : LocalNotifications::Schedule()) out.push_back(s.id);
        return out;
    }
    engine::Engine engine_;
    std::int64_t now_ = 1'700'000'000'000;
};

TEST_F(NotificationManagerTest, StartUpSchedulesTheLaunchRemindersAndClearsTheBadge) {
    // Starts from a badge that is not zero, so the 0 checked below shows that start-up cleared it.
    LocalNotifications::SetBadge(4);
    TavNotificationManager::CreateInstance();
    EXPECT_TRUE(TavNotificationManager::IsRegisteredForNotifications());
    EXPECT_EQ(Ids(), (std::vector<int>{1000, 1001, 1003, 1007}));  // the free gift is not a launch reminder
    EXPECT_EQ(LocalNotifications::Schedule()[1].title, "Trinklets Hop!");
    // Entry 1 is id 1001, due one day after the fixed clock: 86400 s times 1000 is 86,400,000 ms.
    EXPECT_EQ(LocalNotifications::Schedule()[1].dueMs, now_ + 86400 * 1000LL);
    EXPECT_EQ(LocalNotifications::Badge(), 0);
    // Five notifications are defined but four are scheduled; the free gift makes the difference.
    EXPECT_EQ(TavNotificationManager::notifications().size(), 5u);
}

TEST_F(NotificationManagerTest, DecliningCancelsEverythingAndConfirmingAgainReschedules) {
    TavNotificationManager::CreateInstance();
    // Setting the value it already has must not schedule the four reminders a second time.
    TavNotificationManager::NotificationOptIn()->SetValue(true);  // already true: nothing more
    EXPECT_EQ(Ids().size(), 4u);
    TavNotificationManager::NotificationOptIn()->SetValue(false);
    EXPECT_TRUE(Ids().empty());
    EXPECT_FALSE(LocalNotifications::Enabled());
    EXPECT_FALSE(TavNotificationManager::IsRegisteredForNotifications());
    // A request made while the player has declined is dropped, not held back: after confirming
    // again there are four entries, not five.
    TavNotificationManager::ScheduleNotification(Tavrin::TavNotification("x", NotificationID::Test, 5));
    EXPECT_TRUE(Ids().empty());
    TavNotificationManager::NotificationOptIn()->SetValue(true);
    EXPECT_EQ(Ids().size(), 4u);
    // The default of -1 tells a stored 1 apart from a key that was not written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TavNotificationManager::kOptInKey, -1), 1);
}

TEST_F(NotificationManagerTest, OpenedFromANotificationIsAFreshRecordEachTime) {
    // The opening notification is recorded before the manager is created, so it is already there
    // when the manager starts.
    LocalNotifications::OpenedFrom(static_cast<int>(NotificationID::FreeGift));
    TavNotificationManager::CreateInstance();
    ASSERT_TRUE(TavNotificationManager::ApplicationWasOpenedViaNotification());
    auto first = TavNotificationManager::LastClickedNotification();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, NotificationID::FreeGift);
    // Changing the returned record and asking again shows whether the two share storage; a shared
    // record would come back as "changed".
    first->text = "changed";
    EXPECT_EQ(TavNotificationManager::LastClickedNotification()->text, "");
}

TEST_F(NotificationManagerTest, ReceivedNotificationsReachListenersOncePerRun) {
    struct Listener : Tavrin::TavNotificationListener {
        std::vector<NotificationID> got;
        void OnNotificationReceived(NotificationID id) override { got.push_back(id); }
    } listener;
    TavNotificationManager::CreateInstance();
    TavNotificationManager::RegisterListener(&listener);
    // The same listener is registered twice on purpose. Were it kept twice, the list would end as
    // day 1, day 1; were later batches passed on after the first update, it would end as day 1,
    // day 3. One entry rules out both.
    TavNotificationManager::RegisterListener(&listener);
    TavNotificationManager::OnNotificationsReceived({{"a", NotificationID::RetentionDay1}});
    TavNotificationManager::UpdateNotificationReceievedListeners();
    TavNotificationManager::OnNotificationsReceived({{"b", NotificationID::RetentionDay3}});
    TavNotificationManager::UpdateNotificationReceievedListeners();
    EXPECT_EQ(listener.got, std::vector<NotificationID>{NotificationID::RetentionDay1});
}

TEST_F(NotificationManagerTest, PermissionsOnTheDesktopSucceedAtOnceAndStoreNothing) {
    engine::LogCapture log;
    int granted = 0, denied = 0;
    Tavrin::PermissionManager::TryRequestPermission(
        Tavrin::PermissionManager::WRITE_EXTERNAL_STORAGE, [&] { ++granted; }, [&] { ++denied; });
    // No frame is run between the request and this check, so the callback must have been called
    // before the request returned.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(denied, 0);
    // Nothing may be left waiting for an answer that will not come on the desktop.
    EXPECT_TRUE(Tavrin::PermissionManager::callbacks().empty());
    EXPECT_EQ(log.Count("WRITE_EXTERNAL_STORAGE"), 1);
}

} // namespace
