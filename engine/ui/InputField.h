#pragma once
// A one-line text entry: a tap or submit starts editing; typed characters go in
// at the caret (shown as a bar), as the content type allows and up to the
// character limit; Backspace, Delete, the left and right arrows, Home and End
// edit and move the caret; Return ends the edit, Escape ends it and puts back
// the text it began with, and so does losing the selection (without putting back).
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IKeyboardFocus {
public:
    enum class ContentType {
        Standard,       // any printable character
        IntegerNumber,  // digits, a leading minus
        DecimalNumber,  // digits, a leading minus, one decimal point
        Alphanumeric,   // ASCII letters and digits
        Name,           // letters, single spaces and apostrophes; each word starts upper-case
        EmailAddress,   // the characters of an address, one @, no two dots in a row
        Password,       // any printable character, shown as asterisks
        Pin,            // digits, shown as asterisks
    };

    // Shows the text (and the caret while editing).
    Ref<Text> textComponent;
    // Shown while the text is empty and not being edited.
    Ref<Graphic> placeholder;
    // Characters (not bytes) at most; 0 for no limit.
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    char32_t asteriskChar = U'*';
    char32_t caretChar = U'|';

    // Every change of the text, typed or set.
    UiEvent<std::string> onValueChanged;
    // The text when an edit ends.
    UiEvent<std::string> onEndEdit;

    // UTF-8.
    std::string text() const;
    // Kept to what the content type allows and to the limit.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    bool hasKeyboardFocus() const override { return focused_; }
    bool hadKeyboardFocusThisFrame() const override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Assign(const std::u32string& text, bool notify);
    // Whether c may go in at the position of text.
    bool Allows(const std::u32string& text, int position, char32_t& c) const;
    void Insert(const std::u32string& typed);
    void Erase(int from, int count);
    void End(bool revert);
    void Refresh();

    std::u32string chars_;
    std::u32string original_;
    int caret_ = 0;
    bool focused_ = false;
    int activatedFrame_ = -1;
    int endedFrame_ = -1;
};

} // namespace engine
