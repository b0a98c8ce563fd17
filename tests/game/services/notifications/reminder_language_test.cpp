// Reminders in the player's language: every reminder asset names a term the
// table has in each language, and once the game's translations are set up the
// scheduled reminders carry the current language's words.
#include "engine/core/Engine.h"
#include "engine/external/localisation/Localization.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/services/localisation/LocalizationSetup.h"
#include "game/services/notifications/TavNotification.h"
#include "game/services/notifications/TavNotificationManager.h"

#include <gtest/gtest.h>

#include <map>

using engine::Localization;
using engine::notifications::LocalNotifications;
using Tavrin::NotificationID;
using Tavrin::TavNotificationManager;

namespace {

// Compares the reminders' words with direct look-ups in the game's own translation table. Each
// test starts localisation in a chosen language first; the first two then create the notification
// manager, which holds the reminders and schedules some of them. Scheduled texts are read back
// from the notification library, whose schedule, like the current language, is reached through
// static calls and so is shared between tests. The last test builds one reminder by hand and needs
// no manager.
class ReminderLanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::Resources::SetContentRoot(std::string(TH_SOURCE_DIR) + "/content");
        // A fixed clock keeps the schedule independent of the moment at which the tests run.
        LocalNotifications::SetClock([] { return std::int64_t{1'700'000'000'000}; });
    }
    // Keyed by id, so two entries with the same id would count once and the later text would win.
    // The map is a copy: fetch it again after scheduling anything.
    std::map<int, std::string> ScheduledTexts() {
        std::map<int, std::string> out;
        for (const auto& s : LocalNotifications::Schedule()) out[s.id] = s.text;
        return out;
    }
    engine::Engine engine_;
};

TEST_F(ReminderLanguageTest, EveryReminderAssetNamesATermTheTableHasInEveryLanguage) {
    LocalizationSetup::Start(std::string("en"));
    TavNotificationManager::CreateInstance();
    const auto& reminders = TavNotificationManager::notifications();
    // The exact count also keeps the loop below from passing on an empty list without checking
    // anything.
    ASSERT_EQ(reminders.size(), 5u);
    for (const auto& reminder : reminders) {
        SCOPED_TRACE(reminder.text);
        EXPECT_TRUE(reminder.IsLocalized());
        for (const std::string& language : Localization::GetAllLanguages()) {
            const auto text = Localization::GetIn(reminder.text, language);
            EXPECT_TRUE(text && !text->empty()) << "no " << language << " text";
        }
    }
}

TEST_F(ReminderLanguageTest, ScheduledRemindersAreWordedInTheStartLanguageAndFollowALaterChoice) {
    LocalizationSetup::Start(std::string("de"));
    TavNotificationManager::CreateInstance();
    auto texts = ScheduledTexts();
    // Creating the manager schedules four of the five reminders it holds.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1003], *Localization::GetIn("Notifications/RetentionDay3", "German"));
    // The two languages must differ here, or the German check above could not tell a translation
    // from a fall back to English.
    EXPECT_NE(texts[1003], *Localization::GetIn("Notifications/RetentionDay3", "English"));

    // The free gift's reminder is scheduled when the gift is taken: by then the player chose French.
    ASSERT_TRUE(Localization::SetCurrentLanguage("French", false));
    const Tavrin::TavNotification* gift = nullptr;
    for (const auto& reminder : TavNotificationManager::notifications())
        if (reminder.Id() == NotificationID::FreeGift) gift = &reminder;
    ASSERT_NE(gift, nullptr);
    TavNotificationManager::ScheduleNotification(*gift);
    texts = ScheduledTexts();
    EXPECT_EQ(texts[static_cast<int>(NotificationID::FreeGift)], *Localization::GetIn("Notifications/FreeGift", "French"));
}

TEST_F(ReminderLanguageTest, AnUnknownTermShowsAsWrittenRatherThanBlank) {
    LocalizationSetup::Start(std::string("en"));
    const Tavrin::TavNotification reminder("Notifications/NoSuchReminder", NotificationID::Test, 5, 0, true);
    EXPECT_EQ(reminder.Text(), "Notifications/NoSuchReminder");
}

} // namespace
