#pragma once
// The character carousel: every roster character on its own stage in a row,
// owned ones first, and a camera rig that slides along the row to the selected
// one. Arrows (held: repeating) and drags across the row change the selection,
// which is stored at every change. Only the stages near the camera are shown,
// so a long roster costs what a short one does per frame; and a character's
// model is built only when its stage first comes near the camera (until then a
// stand-in holds its record), so a long roster opens as fast as a short one.
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/routine/Routine.h"
#include "engine/ui/PointerEvents.h"
#include "game/menus/carousel/CarouselMenuHooks.h"
#include "game/services/Singleton.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CharacterDetails;
class CharacterSelectionCamera;
class CharacterDetailsUI;

// Available before Unlocked before Locked; equal statuses by identifier.
struct CharacterDetailsComparer {
    bool operator()(const CharacterDetails* a, const CharacterDetails* b) const;
};

class CharacterSelector : public Tavrin::Singleton<CharacterSelector> {
public:
    // Settings.
    engine::Ref<engine::Transform> stageCharacters;
    engine::Vec3 characterOffset{-1.5f, 0, 0};
    engine::Ref<CharacterSelectionCamera> cameraRig;
    engine::TemplatePtr stageMarkerPrefab;
    engine::Ref<engine::GameObject> leftButton;
    engine::Ref<engine::GameObject> rightButton;
    engine::Ref<CharacterDetailsUI> characterDetailsUI;
    float scrollSpeed = 0.5f;
    float moveCharacterWaitTime = 0.5f;
    // Stages further than this many steps from the camera's goal are inactive.
    int visibleRange = 5;
    CarouselMenuHooks menuHooks;

    // State.
    std::vector<engine::Ref<CharacterDetails>> myCharacters;
    int selectedCharacterIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> charactersOnStage;
    std::vector<engine::Ref<engine::GameObject>> stageMarkers;
    engine::Vec3 dragStartPosition{0, 0, 0};
    int dragStartIndex = 0;

    CharacterDetails* GetSelectedCharacter() const;
    std::string GetSelectedCharacterName() const;
    bool AllCharactersUnlocked() const { return allCharactersUnlocked; }
    int GetSelectableCount() const;
    int GetTotalCharacterCount() const { return static_cast<int>(myCharacters.size()); }

    void SetSelectedCharacterByName(const std::string& name);
    void SortCharacters();
    void GoToSelectedCharacter(std::function<void()> onComplete);
    void CheckForAllCharactersUnlocked();
    // The unlock draw: a character other than the Available ones, preferring a locked one.
    CharacterDetails* Gatcha();

    void Next();
    void Prev();
    void CancelMove();
    bool IsMoving() const { return static_cast<bool>(move); }

    void OnBeginDrag(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnEndDrag(engine::PointerEventData& eventData);

    void ShowCharacters(bool show);
    void ShowSelectedCharacter();
    void HideSelectedCharacter();
    // Whether the stage of that index is in the shown set (shown and near the camera).
    bool IsStageShown(int index) const;
    // Whether that character's model is built (rather than its stand-in).
    bool IsBuilt(int index) const;
    // Builds that character's model now if it is still a stand-in; its record.
    CharacterDetails* BuildCharacter(int index);

protected:
    void Initialize() override;
    void LateUpdate() override;

private:
    enum class Shown { All, SelectedOnly, None };

    void LoadCharacters();
    void LoadStageMarkers();
    void MoveTo(int delta);
    engine::Routine MoveIE(int delta, engine::Ref<engine::GameObject> button);
    void UpdateCharacterUI();
    void ApplyShown();
    float StageX(int index) const;

    bool allCharactersUnlocked = true;
    engine::Coroutine move;
    struct ShownWindow {
        Shown shown;
        int lo, hi, selected;
        bool operator==(const ShownWindow&) const = default;
    };
    Shown shown_ = Shown::All;
    std::optional<ShownWindow> applied_;  // what the markers show now
};

// The touch area over the carousel: its drags turn the carousel. Buttons placed
// inside it (the arrows) hand a drag that starts on them to it.
class CarouselTouchArea : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
public:
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
};
