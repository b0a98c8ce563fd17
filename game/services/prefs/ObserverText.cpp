/*
 * Keeps a text widget in step with the integers its format string refers to. SetFormatString turns
 * placeholders into bindings, the observer of each binding calls OnValueChanged, and RebuildText
 * writes the result from the format text again. The first binding is special: its number is shown
 * through the member value, which can count towards the source, while the others are read straight
 * from theirs. Observer callbacks and the running tween both capture this, so they must not
 * outlive the component.
 */
#include "game/services/prefs/ObserverText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdint>

ObserverText::~ObserverText() { ClearBindings(); }

void ObserverText::Awake() {
    text = GetComponent<engine::Text>();
    if (!text) {
        // Not thrown: the object keeps working, it just has nowhere to show its numbers.
        engine::Log::Error("ObserverText on (" + gameObject().name() +
                           ") found no Text widget on its object (Parameter 'text')");
    }
}

void ObserverText::Start() { FirstStart(); }

void ObserverText::OnDestroy() {
    StopCount();
    ClearBindings();
}

void ObserverText::FirstStart() {
    if (initilized) return;
    // Set before anything else, because SetFormatString ends in OnValueChanged, which calls
    // FirstStart again.
    initilized = true;
    // Bindings made from code before Start win over the scene's format text, which is parsed here
    // only when there are none.
    if (!replacements_.empty()) return;
    if (changeStyle == TextChangeStyle::Frozen) {
        SetFormatString(formatString);
    } else {
        // The first display shows the number at once instead of counting to it.
        const TextChangeStyle style = changeStyle;
        changeStyle = TextChangeStyle::Instant;
        SetFormatString(formatString);
        changeStyle = style;
    }
}

void ObserverText::SetChangeStyle(TextChangeStyle style) {
    if (style == changeStyle) return;
    changeStyle = style;
    OnValueChanged();
}

void ObserverText::SetFormatString(std::string format) {
    ClearBindings();
    formatString = std::move(format);
    std::size_t pos = 0;
    while (true) {
        const std::size_t open = formatString.find('{', pos);
        if (open == std::string::npos) break;
        // Searched from the "{": a stray "}" before it is plain text.
        const std::size_t close = formatString.find('}', open);
        // An unclosed "{" ends the scan, and the rest of the text is shown as written.
        if (close == std::string::npos) break;
        std::string placeholder = formatString.substr(open, close - open + 1);
        pos = close + 1;
        // RebuildText replaces each occurrence of a placeholder, so "{A.B} of {A.B}" needs one
        // binding; a second would only add another observer for the same change.
        if (IsBound(placeholder)) continue;
        const std::string name = placeholder.substr(1, placeholder.size() - 2);
        ObservableLookup<int> found = Observable<int>::Find(name);
        if (found) {
            Bind(std::move(placeholder), found.observable, nullptr);
        } else {
            engine::Log::Error(found.error);
            auto standIn = std::make_unique<Observable<int>>(-1);
            Observable<int>* raw = standIn.get();
            Bind(std::move(placeholder), raw, std::move(standIn));
        }
    }
    OnValueChanged();
}

void ObserverText::SetFormatString(Observable<int>& observable) { SetFormatString("{0}", observable); }

void ObserverText::SetFormatString(std::string format, Observable<int>& observable0) {
    ClearBindings();
    formatString = std::move(format);
    // The placeholder is the complete format text, so RebuildText swaps all of it for the number.
    Bind(formatString, &observable0, nullptr);
    OnValueChanged();
}

void ObserverText::SetValue(int v) {
    const TextChangeStyle style = changeStyle;
    value.SetValue(v);
    // Instant for this one call keeps OnValueChanged from starting a count; the configured style
    // comes back afterwards.
    changeStyle = TextChangeStyle::Instant;
    OnValueChanged();
    changeStyle = style;
}

void ObserverText::OnValueChanged() {
    // A source can change, or a caller can force an update, before Start has run, so the scene's
    // format is bound here if need be.
    FirstStart();
    if (changeStyle == TextChangeStyle::Frozen) {
        StopCount();
        // The first number stays at what value holds, but the other placeholders still pick up
        // their current numbers.
        RebuildText();
        return;
    }
    if (replacements_.empty()) {
        currentString = formatString;
        if (text) text->SetText(currentString);
        return;
    }
    const int target = BoundValue(replacements_.front());
    if (changeStyle == TextChangeStyle::Instant) {
        value.SetValue(target);
        RebuildText();
        return;
    }
    // Only one count may write to value. The new one starts from the number on display: if a count
    // from 0 to 100 has reached 40 when the source becomes 200, it goes on from 40 to 200.
    StopCount();
    tween = engine::Tween::Value(static_cast<float>(value.Value()), static_cast<float>(target), tweenTime,
                                 [this](float x) {
                                     // Whole numbers only, ties to even.
                                     value.SetValue(static_cast<int>(std::nearbyint(x)));
                                     RebuildText();
                                 });
    tween.SetTarget(this);
    if (changeStyle == TextChangeStyle::TweenUnscaled) tween.SetUpdate(true);
}

void ObserverText::Bind(std::string placeholder, Observable<int>* observable,
                        std::unique_ptr<Observable<int>> owned) {
    Replacement replacement;
    replacement.placeholder = std::move(placeholder);
    replacement.observable = observable;
    // Kept beside the plain pointer because the observable may be destroyed first; ClearBindings
    // and BoundValue test this token before they touch the pointer.
    replacement.life = observable->LifeToken();
    replacement.owned = std::move(owned);
    replacement.observer = observable->AddObserver([this] { OnValueChanged(); });
    replacements_.push_back(std::move(replacement));
}

void ObserverText::ClearBindings() {
    value.SetValue(0);
    for (auto it = replacements_.rbegin(); it != replacements_.rend(); ++it)
        if (!it->life.expired()) it->observable->RemoveObserver(it->observer);
    replacements_.clear();
}

void ObserverText::StopCount() {
    if (tween.IsActive()) tween.Kill();
    tween = engine::TweenHandle();
}

bool ObserverText::IsBound(const std::string& placeholder) const {
    for (const Replacement& r : replacements_)
        if (r.placeholder == placeholder) return true;
    return false;
}

int ObserverText::BoundValue(const Replacement& replacement) const {
    return replacement.life.expired() ? -1 : replacement.observable->Value();
}

void ObserverText::RebuildText() {
    currentString = formatString;
    // Index 0 shows value, which may be midway through a count, and the rest show their sources.
    // The search resumes after each inserted number, so inserted digits are not scanned again.
    for (std::size_t i = replacements_.size(); i-- > 0;) {
        const Replacement& r = replacements_[i];
        const std::string number = FormatNumber(i == 0 ? value.Value() : BoundValue(r));
        for (std::size_t at = currentString.find(r.placeholder); at != std::string::npos;
             at = currentString.find(r.placeholder, at + number.size()))
            currentString.replace(at, r.placeholder.size(), number);
    }
    if (text) text->SetText(currentString);
}

std::string ObserverText::FormatNumber(int number) {
    const bool negative = number < 0;
    // Widened to 64 bits before negating, because the lowest int has no positive counterpart in 32
    // bits: -2147483648 becomes "-2,147,483,648".
    std::uint64_t magnitude = negative ? std::uint64_t(-(std::int64_t(number))) : std::uint64_t(number);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one at i =
        // 1 (six left) and i = 4 (three left), giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
