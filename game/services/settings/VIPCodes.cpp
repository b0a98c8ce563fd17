/*
 * Checks a typed code against a list of hashes and records a match in the preferences. Awake fills
 * the list unless it is already set; Redeem normalises the field's text and starts CheckIE, which
 * waits, compares and then updates the rows and the message line. While it waits, checking_ and
 * Lock keep a second check from starting. The rows are redrawn from the preferences, which alone
 * hold what has been redeemed.
 */
#include "game/services/settings/VIPCodes.h"
#include "engine/resources/JsonText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/gate/Term.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>

namespace {

const char* StatusTerm(VIPCodeStatus status) {
    switch (status) {
    case VIPCodeStatus::Progress: return "VIP/Status/Progress";
    case VIPCodeStatus::Requesting: return "VIP/Status/Requesting";
    case VIPCodeStatus::Error: return "VIP/Status/Error";
    case VIPCodeStatus::Redeemed: return "VIP/Status/Redeemed";
    // The idle state has no status term; OnEnable gives it the window's description text instead.
    case VIPCodeStatus::Code: break;
    }
    return "";
}

// A key other than the perfect one lands on row 0, unknown keys included.
std::size_t Row(const std::string& key) { return key == VIPCodes::kPerfectKey ? 1 : 0; }

} // namespace

std::string VIPCodes::Normalise(std::string_view code) {
    std::string out;
    for (const char c : code) {
        // The cast is needed because isalnum and toupper are undefined for negative values, which
        // a plain char can hold for bytes above 127.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) out.push_back(static_cast<char>(std::toupper(u)));
    }
    return out;
}

std::uint64_t VIPCodes::Hash(std::string_view code) {
    std::uint64_t hash = 14695981039346656037ull;
    // Redeem passes text that is already normalised, and a second pass does not change it.
    // Altering Normalise or the arithmetic here would stop the hashes in the file from matching.
    for (const char c : Normalise(code)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<VIPCode> VIPCodes::Parse(const std::string& text, const std::string& file) {
    std::vector<VIPCode> codes;
    const nlohmann::json doc = engine::JsonText::Parse(text, file);
    const auto rows = doc.is_object() ? doc.find("codes") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || rows == doc.end() || !rows->is_array()) {
        engine::Log::Error(file + ": no \"codes\" list; no VIP code can be redeemed");
        return codes;
    }
    int line = 0;
    for (const auto& row : *rows) {
        ++line;
        const auto key = row.is_object() ? row.find("key") : row.end();
        const auto hash = row.is_object() ? row.find("hash") : row.end();
        unsigned long long value = 0;
        int used = 0;
        // The order counts: the type is tested before get<std::string>(), which throws on any
        // other type. The scan must also consume all 16 characters, so fifteen digits followed by
        // "z" stop with used at 15 and the row is skipped.
        const bool ok = row.is_object() && key != row.end() && key->is_string() && hash != row.end() &&
                        hash->is_string() && hash->get<std::string>().size() == 16 &&
                        std::sscanf(hash->get<std::string>().c_str(), "%16llx%n", &value, &used) == 1 && used == 16;
        if (!ok) {
            engine::Log::Error(file + ": code " + std::to_string(line) +
                               " needs a \"key\" and a \"hash\" of 16 hex digits; skipped");
            continue;
        }
        codes.push_back({key->get<std::string>(), static_cast<std::uint64_t>(value)});
    }
    return codes;
}

bool VIPCodes::IsRedeemed(const std::string& key) { return engine::PlayerPrefs::GetInt(PrefKey(key), 0) == 1; }

void VIPCodes::Awake() {
    if (!codes.empty()) return;
    const std::optional<std::string> text = engine::Resources::LoadText(kFile);
    if (!text) {
        engine::Log::Error(std::string(kFile) + ": missing from the content folder; no VIP code can be redeemed");
        return;
    }
    codes = Parse(*text, kFile);
}

void VIPCodes::OnEnable() {
    ShowRows();
    Message(VIPCodeStatus::Code, Screens::Term("VIP/Settings/Description"));
}

void VIPCodes::OnDisable() {
    // A check cut short by closing the window: start afresh next time.
    checking_ = false;
    Lock(false);
}

void VIPCodes::ShowWindow() { gameObject().SetActive(true); }

void VIPCodes::HideWindow() { gameObject().SetActive(false); }

void VIPCodes::SetStatus(const std::string& key, VIPCodeStatus status, const std::string& statusText) {
    const std::size_t row = Row(key);
    if (row < statusTexts.size() && statusTexts[row]) statusTexts[row]->SetText(statusText);
    const auto colour = static_cast<std::size_t>(status);
    // The status value is the index into the colours: Redeemed is 4 and needs a list of five. With
    // a shorter list the pill keeps the colour it had.
    if (row < statusPills.size() && statusPills[row] && colour < statusColors.size())
        statusPills[row]->color = statusColors[colour];
}

void VIPCodes::ShowRows() {
    for (const char* key : {kCompleteKey, kPerfectKey}) {
        const VIPCodeStatus status = IsRedeemed(key) ? VIPCodeStatus::Redeemed : VIPCodeStatus::Progress;
        SetStatus(key, status, Screens::Term(StatusTerm(status)));
    }
}

void VIPCodes::Message(VIPCodeStatus status, const std::string& text) {
    if (messageText) messageText->SetText(text);
    const auto colour = static_cast<std::size_t>(status);
    if (messagePill && colour < statusColors.size()) messagePill->color = statusColors[colour];
}

void VIPCodes::Lock(bool locked) {
    if (codeField) codeField->readOnly = locked;
    if (redeemButton)
        if (auto* button = redeemButton->GetComponent<engine::Button>()) button->interactable = !locked;
}

void VIPCodes::Redeem() {
    if (checking_ || !codeField) return;
    std::string code = Normalise(codeField->text());
    // Text without a letter or digit, such as "--", normalises to nothing and counts as an empty
    // field.
    if (code.empty()) return;
    checking_ = true;
    Lock(true);
    Message(VIPCodeStatus::Requesting, Screens::Term(StatusTerm(VIPCodeStatus::Requesting)));
    StartCoroutine(CheckIE(std::move(code)));
}

// The code is taken by value so that it lives in the coroutine's own frame; a reference to
// Redeem's local would dangle after the wait.
engine::Routine VIPCodes::CheckIE(std::string code) {
    co_await engine::WaitForSecondsRealtime(checkSeconds);
    // Unlocked before the comparison, so a match and a miss both leave the window ready for
    // another code.
    checking_ = false;
    Lock(false);
    const std::uint64_t hash = Hash(code);
    for (const VIPCode& known : codes) {
        if (known.hash != hash) continue;
        // Asked before SetInt, after which the answer would be no for a first use too. A repeated
        // code still shows as redeemed but writes nothing and does not raise onRedeemed.
        const bool fresh = !IsRedeemed(known.key);
        if (fresh) {
            engine::PlayerPrefs::SetInt(PrefKey(known.key), 1);
            if (!engine::PlayerPrefs::Save()) engine::Log::Warning("VIPCodes: the redeemed code could not be saved");
        }
        if (codeField) codeField->SetText("");
        // Comes after the preference is set, because the row's status is read from there.
        ShowRows();
        Message(VIPCodeStatus::Redeemed, Screens::Term(StatusTerm(VIPCodeStatus::Redeemed)));
        // Listeners run last, when the preference and the window already show the redemption.
        if (fresh) onRedeemed.Invoke(known.key);
        co_return;
    }
    Message(VIPCodeStatus::Error, Screens::Term(StatusTerm(VIPCodeStatus::Error)));
}
