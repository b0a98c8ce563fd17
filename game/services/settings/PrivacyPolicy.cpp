/*
 * Shows one page of a long translated text and keeps the page number and buttons in step with it.
 * Enabling the panel and turning a page both end in OnLocalize, which fetches the text, brings
 * currentPage into range and redraws. The page turners can therefore change currentPage without
 * checking it.
 */
#include "game/services/settings/PrivacyPolicy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/gate/Term.h"

#include <algorithm>

std::vector<std::string> PrivacyPolicy::Split(const std::string& text) {
    std::vector<std::string> out;
    const std::string marker = kPageMarker;
    std::size_t from = 0;
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + marker.size();
    }
    // The rest is added even when empty, so the result has at least one page; the clamp in
    // OnLocalize needs that, as its upper bound would otherwise be -1.
    out.push_back(text.substr(from));
    return out;
}

void PrivacyPolicy::OnEnable() {
    currentPage = 0;
    OnLocalize();
}

void PrivacyPolicy::NextPage() {
    ++currentPage;
    OnLocalize();
}

void PrivacyPolicy::PreviousPage() {
    --currentPage;
    OnLocalize();
}

void PrivacyPolicy::OnLocalize() {
    const std::string text = Screens::Term(bodyTerm);
    auto found = pages.find(text);
    // Each distinct text is split once; the text itself is the key, so a translation gets its own
    // entry.
    if (found == pages.end()) found = pages.emplace(text, Split(text)).first;
    const std::vector<std::string>& split = found->second;
    pageCount_ = static_cast<int>(split.size());
    currentPage = std::clamp(currentPage, 0, pageCount_ - 1);
    engine::Log::Info("Current page: " + std::to_string(currentPage));
    if (mainText) mainText->SetText(split[static_cast<std::size_t>(currentPage)]);
    if (pageNumber) pageNumber->SetText(std::to_string(currentPage + 1) + " / " + std::to_string(pageCount_));
    Refresh(previousButton.get(), currentPage > 0);
    Refresh(nextButton.get(), currentPage < pageCount_ - 1);
}

void PrivacyPolicy::Refresh(engine::Button* button, bool enabled) {
    if (!button) return;
    button->interactable = enabled;
    if (auto* image = button->GetComponent<engine::Image>()) image->SetOpacity(enabled ? 1 : kDisabledOpacity);
}
