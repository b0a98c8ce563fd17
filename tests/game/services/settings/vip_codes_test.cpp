// The VIP codes window under a finger and a keyboard: settings open it; typed
// text reaches its field; a right code is redeemed once, shows "Used" in its
// row and is still redeemed at the next launch; a wrong code shows the error
// line and changes nothing; an empty field does nothing.
#include "game/state/screens/ScreensFixture.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/gate/Term.h"
#include "game/services/settings/VIPCodes.h"

namespace {

constexpr const char* kCompleteCode = "HOP-1111";
constexpr const char* kPerfectCode = "STAR-2222";

class VIPCodesTest : public ScreensTest {
protected:
    // The window's own table, so the test knows its codes.
    void Codes() {
        char complete[17], perfect[17];
        std::snprintf(complete, sizeof complete, "%016llx", static_cast<unsigned long long>(VIPCodes::Hash(kCompleteCode)));
        std::snprintf(perfect, sizeof perfect, "%016llx", static_cast<unsigned long long>(VIPCodes::Hash(kPerfectCode)));
        engine::Resources::RegisterText(VIPCodes::kFile, std::string(R"({"codes": [{"key": "LevelsCompleteVIPCode", "hash": ")") +
                                                            complete + R"("}, {"key": "LevelsPerfectVIPCode", "hash": ")" +
                                                            perfect + R"("}]})");
    }
    void Open() {
        Codes();
        Wake();
        screens.controller->ShowSettingsScreen(nullptr, false);
        Frames(30);
        TapOn(Part(*screens.settings, "Panel/VIPButton"));
        Frames(30);
        ASSERT_TRUE(screens.vipCodes->activeInHierarchy());
    }
    void Type(const std::string& text) {
        TapOn(Part(*screens.vipCodes, "Panel/CodeField"));
        running->input().InjectText(text);
        Frame();
    }
    void RedeemTyped(const std::string& text) {
        Type(text);
        TapOn(Part(*screens.vipCodes, "Panel/RedeemButton"));
        Seconds(screens.vipCodesWindow->checkSeconds);
    }
    std::string Message() { return screens.vipCodesWindow->messageText->text(); }
    std::string Row(const char* row) { return Part(*screens.vipCodes, std::string("Panel/") + row + "/Status/Text").GetComponent<engine::Text>()->text(); }
};

TEST_F(VIPCodesTest, TypedTextReachesTheFieldAndEmptyDoesNothing) {
    Open();
    const std::string idle = Message();
    TapOn(Part(*screens.vipCodes, "Panel/RedeemButton"));  // nothing typed
    Seconds(1);
    EXPECT_EQ(Message(), idle);
    Type("hop-11");
    EXPECT_EQ(screens.vipCodesWindow->codeField->text(), "hop-11");
}

TEST_F(VIPCodesTest, ARightCodeIsRedeemedOnceAndKeptForTheNextLaunch) {
    Open();
    int redeemed = 0;
    std::string key;
    screens.vipCodesWindow->onRedeemed.AddListener(nullptr, [&](const std::string& k) { ++redeemed, key = k; });
    EXPECT_EQ(Row("PerfectRow"), Screens::Term("VIP/Status/Progress"));
    Type("star 2222");  // spacing and case do not matter
    TapOn(Part(*screens.vipCodes, "Panel/RedeemButton"));
    EXPECT_EQ(Message(), Screens::Term("VIP/Status/Requesting"));
    Seconds(screens.vipCodesWindow->checkSeconds);
    EXPECT_EQ(redeemed, 1);
    EXPECT_EQ(key, VIPCodes::kPerfectKey);
    EXPECT_EQ(Message(), Screens::Term("VIP/Status/Redeemed"));
    EXPECT_EQ(Row("PerfectRow"), Screens::Term("VIP/Status/Redeemed"));
    EXPECT_EQ(Row("CompleteRow"), Screens::Term("VIP/Status/Progress")) << "one code, one row";
    EXPECT_EQ(screens.vipCodesWindow->codeField->text(), "");
    RedeemTyped(kPerfectCode);  // again: used already, not counted twice
    EXPECT_EQ(redeemed, 1);

    Codes();
    Relaunch();
    EXPECT_TRUE(VIPCodes::IsRedeemed(VIPCodes::kPerfectKey));
    EXPECT_FALSE(VIPCodes::IsRedeemed(VIPCodes::kCompleteKey));
    screens.controller->ShowSettingsScreen(nullptr, true);  // the win panel's hand-off opens it directly
    Frames(30);
    ASSERT_TRUE(screens.vipCodes->activeInHierarchy());
    EXPECT_EQ(Row("PerfectRow"), Screens::Term("VIP/Status/Redeemed"));
}

TEST_F(VIPCodesTest, AWrongCodeShowsTheErrorAndRedeemsNothing) {
    Open();
    int redeemed = 0;
    screens.vipCodesWindow->onRedeemed.AddListener(nullptr, [&](const std::string&) { ++redeemed; });
    for (const char* wrong : {"HOP-1112", "1111-HOP", "HOP"}) {
        SCOPED_TRACE(wrong);
        RedeemTyped(wrong);
        EXPECT_EQ(Message(), Screens::Term("VIP/Status/Error"));
        TapOn(Part(*screens.vipCodes, "Panel/CodeField"));
        screens.vipCodesWindow->codeField->SetText("");
    }
    EXPECT_EQ(redeemed, 0);
    EXPECT_FALSE(VIPCodes::IsRedeemed(VIPCodes::kCompleteKey));
    EXPECT_EQ(Row("CompleteRow"), Screens::Term("VIP/Status/Progress"));
    RedeemTyped(kCompleteCode);  // a wrong try does not spoil the right one
    EXPECT_EQ(redeemed, 1);
}

TEST(VIPCodeTable, BadRowsAreSkippedWithALine) {
    engine::LogCapture log;
    const auto codes = VIPCodes::Parse(R"({"codes": [{"key": "A", "hash": "00000000000000ff"}, {"key": "B", "hash": "xyz"},
                                                     {"hash": "0000000000000001"}]})",
                                       "vip_codes.json");
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].hash, 0xffu);
    EXPECT_TRUE(VIPCodes::Parse("[1, 2]", "vip_codes.json").empty());
    EXPECT_EQ(VIPCodes::Hash("vip-12 ab"), VIPCodes::Hash("VIP12AB"));
    EXPECT_EQ(VIPCodes::Hash(""), 14695981039346656037ull);  // FNV-1a's offset basis: nothing mixed in
}

} // namespace
