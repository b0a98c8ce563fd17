// Keys while a text field is being edited are the field's: typed text reaches
// it, and the Escape that ends the edit is not also the game's back key, on
// whichever side of the field the reader of the back key runs in the frame.
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Reads the back key as the game's screens do.
class BackReader : public Component {
public:
    int backs = 0;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape) && !EventSystem::TextFieldFocused()) ++backs;
    }
};

class TextFieldKeysTest : public testing_support::EngineTest {
protected:
    TextFieldKeysTest() { Screen::SetResolution(400, 300); }
    void Build(bool readerFirst) {
        if (readerFirst) reader = &GameObject::Create("Reader").AddComponent<BackReader>();
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        RectTransform::Of(canvas);
        GameObject& object = GameObject::Create("Field");
        object.transform().SetParent(&canvas.transform(), false);
        RectTransform::Of(object).sizeDelta = {200, 40};
        field = &object.AddComponent<InputField>();
        GameObject& label = GameObject::Create("Text");
        label.transform().SetParent(&object.transform(), false);
        field->textComponent = &label.AddComponent<Text>();
        if (!readerFirst) reader = &GameObject::Create("Reader").AddComponent<BackReader>();
        Frame();
    }
    void Press(KeyCode key) {
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    EventSystem* events = nullptr;
    InputField* field = nullptr;
    BackReader* reader = nullptr;
};

class EscapeInATextField : public TextFieldKeysTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EscapeInATextField, EndsTheEditAndIsNotTheBackKey) {
    {
        Build(GetParam());
        events->SetSelectedGameObject(&field->gameObject());
        field->ActivateInputField();
        Frames(2);
        ASSERT_TRUE(field->isFocused());
        EXPECT_TRUE(EventSystem::TextFieldFocused());
        engine.input().InjectText("h\xC3\xA9");
        Frame();
        EXPECT_EQ(field->text(), "h\xC3\xA9");
        Press(KeyCode::Escape);
        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(reader->backs, 0);
        EXPECT_FALSE(EventSystem::TextFieldFocused());
        // With the edit over, Escape is the back key again.
        Press(KeyCode::Escape);
        EXPECT_EQ(reader->backs, 1);
    }
}

// The back key's reader updates before the field, then after it.
INSTANTIATE_TEST_SUITE_P(UpdateOrder, EscapeInATextField, ::testing::Values(true, false));

} // namespace
