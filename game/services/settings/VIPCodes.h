#pragma once
// The VIP codes window, opened from settings and after the last level. A
// grown-up types a code; it is checked against content/vip_codes.json, where
// each code is kept only as its hash (VIPCodes::Hash), never as the code itself.
// Two codes exist: one for finishing every level (row 0) and one for making
// every level perfect (row 1, key "LevelsPerfectVIPCode"). A right code is
// recorded as redeemed in the preferences and saved at once; its row then reads
// "Used". A wrong code shows the error line; an empty field does nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Image;
class InputField;
class Text;
} // namespace engine

enum class VIPCodeStatus { Progress = 0, Requesting = 1, Error = 2, Code = 3, Redeemed = 4 };

struct VIPCode {
    std::string key;     // "LevelsCompleteVIPCode" or "LevelsPerfectVIPCode"
    std::uint64_t hash;  // VIPCodes::Hash of the code
};

class VIPCodes : public engine::Component {
public:
    static constexpr const char* kCompleteKey = "LevelsCompleteVIPCode";
    static constexpr const char* kPerfectKey = "LevelsPerfectVIPCode";
    static constexpr const char* kFile = "vip_codes.json";

    // Rows: 0 the all-levels-complete code, 1 the all-levels-perfect code.
    std::vector<engine::Ref<engine::Text>> statusTexts;
    std::vector<engine::Ref<engine::Image>> statusPills;
    std::vector<engine::Vec4> statusColors;  // indexed by VIPCodeStatus
    engine::Ref<engine::InputField> codeField;
    engine::Ref<engine::Text> messageText;   // the line under the field: asking, used, or wrong
    engine::Ref<engine::Image> messagePill;
    engine::Ref<engine::GameObject> redeemButton;
    // Loaded from kFile when the window wakes, unless already set.
    std::vector<VIPCode> codes;
    // How long "Asking…" shows before the answer, in real time.
    float checkSeconds = 0.4f;
    // Once per code ever: the first time it is redeemed on this device.
    engine::UiEvent<std::string> onRedeemed;

    void ShowWindow();
    void HideWindow();
    void SetStatus(const std::string& key, VIPCodeStatus status, const std::string& statusText);
    // Checks the field's code.
    void Redeem();
    bool checking() const { return checking_; }

    // Upper-case letters and digits only: "vip-1234 ab" and "VIP1234AB" are the same code.
    static std::string Normalise(std::string_view code);
    // 64-bit FNV-1a of the normalised code.
    static std::uint64_t Hash(std::string_view code);
    // {"codes": [{"key": "...", "hash": "<16 hex digits>"}]}; a bad row is logged and skipped.
    static std::vector<VIPCode> Parse(const std::string& text, const std::string& file);
    static bool IsRedeemed(const std::string& key);
    static std::string PrefKey(const std::string& key) { return "VIPCodes/Redeemed/" + key; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRows();
    void Message(VIPCodeStatus status, const std::string& text);
    void Lock(bool locked);
    engine::Routine CheckIE(std::string code);

    bool checking_ = false;
};
