#pragma once
// The privacy policy inside the game, one page at a time: the policy's text is
// split at its "<page>" markers, and the page buttons step through it. Each
// page fits the panel, so there is no scroll view to reset.
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine

class PrivacyPolicy : public engine::Component {
public:
    static constexpr const char* kPageMarker = "<page>";
    static constexpr float kDisabledOpacity = 0.7f;

    std::map<std::string, std::vector<std::string>> pages;  // full text -> its pages
    int currentPage = 0;
    engine::Ref<engine::Text> mainText;
    std::string bodyTerm = "Settings/PrivacyPolicyBody";
    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;
    // Shows the page number ("2 / 3") when wired.
    engine::Ref<engine::Text> pageNumber;

    void NextPage();
    void PreviousPage();
    // Shows the current page of the policy in the current language.
    void OnLocalize();
    int PageCount() const { return pageCount_; }

    // The text split at every marker, empty pieces kept.
    static std::vector<std::string> Split(const std::string& text);

protected:
    void OnEnable() override;

private:
    void Refresh(engine::Button* button, bool enabled);
    int pageCount_ = 0;
};
