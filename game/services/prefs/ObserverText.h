#pragma once
// Shows the integers of observable values inside a format text on the text
// widget of its object ("Coins: {MasterController.CurrentCoins}"), following
// their changes at once or by counting to the new number.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "game/services/prefs/Observable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}

enum class TextChangeStyle {
    Instant = 0,        // show the new number at once
    Tween = 1,          // count to it over tweenTime, in game time
    TweenUnscaled = 2,  // the same in real time, so it goes on while paused
    Frozen = 3,         // the first number does not follow its source
};

class ObserverText : public engine::Component {
public:
    // One bound placeholder ("{Type.Property}", braces included).
    struct Replacement {
        std::string placeholder;
        Observable<int>* observable = nullptr;
        // Expires with the observable, which may belong to an object that goes first.
        std::weak_ptr<const void> life;
        // Set when the name did not resolve: the stand-in holding -1.
        std::unique_ptr<Observable<int>> owned;
        CallbackId observer;
    };

    // Scene settings.
    std::string formatString;
    TextChangeStyle changeStyle = TextChangeStyle::Instant;
    float tweenTime = 0.5f;

    ~ObserverText() override;

    // The number shown for the first placeholder.
    const Observable<int>& Value() const { return value; }

    TextChangeStyle ChangeStyle() const { return changeStyle; }
    // A different style is shown at once.
    void SetChangeStyle(TextChangeStyle style);
    float TweenTime() const { return tweenTime; }
    void SetTweenTime(float seconds) { tweenTime = seconds; }

    const std::string& FormatString() const { return formatString; }
    // Binds every distinct placeholder of the text to the observable it names
    // (Observable<int>::Find); one that names none shows -1 and logs why.
    void SetFormatString(std::string format);
    // The widget shows just the observable's number.
    void SetFormatString(Observable<int>& observable);
    // The whole format text stands for observable0's number.
    void SetFormatString(std::string format, Observable<int>& observable0);

    // Shows v for the first placeholder at once; with a binding the display
    // then snaps to the bound observable's current value.
    void SetValue(int v);
    void ForceUpdate() { OnValueChanged(); }
    virtual void OnValueChanged();

    const std::vector<Replacement>& replacements() const { return replacements_; }
    const std::string& CurrentString() const { return currentString; }

    // Digit groups, no decimals: 1234 → "1,234".
    static std::string FormatNumber(int number);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FirstStart();
    void Bind(std::string placeholder, Observable<int>* observable, std::unique_ptr<Observable<int>> owned);
    void ClearBindings();
    void StopCount();
    void RebuildText();
    int BoundValue(const Replacement& replacement) const;
    bool IsBound(const std::string& placeholder) const;

    engine::Ref<engine::Text> text;
    std::string currentString;
    std::vector<Replacement> replacements_;
    Observable<int> value{0};
    engine::TweenHandle tween;
    bool initilized = false;
};
