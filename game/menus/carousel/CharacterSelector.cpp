#include "game/menus/carousel/CharacterSelector.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"
#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelectionCamera.h"
#include "game/menus/carousel/RandomAnimStartTime.h"
#include "game/play/StageMarkerMover.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

using engine::GameObject;
using engine::Log;

namespace {
// Letters compare as a reader would (case folded first); exact case breaks ties.
bool ReaderLess(const std::string& a, const std::string& b) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a plain
    // char can hold in non-ASCII text.
    const auto fold = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [&](char x, char y) { return fold(x) < fold(y); });
    const bool more = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                   [&](char x, char y) { return fold(x) < fold(y); });
    // Exact case decides only when neither folded order holds. "anna" and "Anna" fold to the same
    // letters, so less and more are both false, and 'A' (65) before 'a' (97) puts "Anna" first.
    return less || (!more && a < b);
}

// Marks the stand-in of a character whose model is not built yet: an empty
// object named after the model, with the model's tag and a record of its own.
class CarouselStandIn : public engine::Component {};

// Readies a built model for the row: hidden until placed, its status, idle.
void Dress(GameObject& model, CharacterDetails& details, Status status) {
    model.SetActive(false);
    model.AddComponent<RandomAnimStartTime>();
    details.status = status;
    details.idle = true;
}
} // namespace

bool CharacterDetailsComparer::operator()(const CharacterDetails* a, const CharacterDetails* b) const {
    // The order comes from the numeric values of Status, so reordering that enum reorders the row.
    // Gatcha depends on the Available characters coming first.
    if (a->status != b->status) return static_cast<int>(a->status) < static_cast<int>(b->status);
    return ReaderLess(a->identifier, b->identifier);
}

void CharacterSelector::Initialize() {
    MasterController* master = MasterController::Instance();
    if (!master) {
        Log::Error("CharacterSelector: no master controller, so no characters to show");
        return;
    }
    // Emptied first because the load steps below append.
    myCharacters.clear();
    charactersOnStage.clear();
    stageMarkers.clear();
    Log::Info("Session Starting Character: " + master->SelectedCharacterName());
    // The order of these steps matters: there is one marker per loaded character, sorting puts
    // characters onto existing markers, and the camera needs the stage positions that sorting
    // produces.
    LoadCharacters();
    LoadStageMarkers();
    SortCharacters();
    GoToSelectedCharacter(nullptr);
}

void CharacterSelector::LoadCharacters() {
    // Dereferenced without a check; Initialize has already made sure the controller exists.
    MasterController& master = *MasterController::Instance();
    for (const std::string& name : master.Characters()) {
        Status status = Status::Locked;
        // The unlocked test comes first, so a default character that is also unlocked becomes
        // Unlocked, not Available, and counts among those Gatcha can draw.
        if (master.IsUnlockedCharacter(name)) {
            status = Status::Unlocked;
            Log::Info("characterDetails.status = CharacterDetails.Status.Unlocked :::: " + name);
        } else if (MasterController::IsDefaultCharacter(name)) {
            status = Status::Available;
        }
        CharacterDetails* details = nullptr;
        if (const auto summary = CharacterModelLoader::FindSummary(name)) {
            GameObject& standIn = GameObject::Create(name);
            if (!summary->tag.empty()) standIn.SetTag(summary->tag);
            standIn.SetActive(false);
            standIn.AddComponent<CarouselStandIn>();
            details = &standIn.AddComponent<CharacterDetails>();
            // Identifier and status are what sorting, selection and the overlay's name and lock
            // work from, so the row is usable before the model exists.
            details->identifier = summary->identifier;
            details->status = status;
            details->idle = true;
        } else {
            // A model the loader did not read (or a missing one: the fallback model) is built at once.
            GameObject* instance = master.LoadCharacterByName(name);
            // A character that cannot be loaded is skipped, so positions in myCharacters need not
            // match positions in the roster.
            if (!instance) continue;
            details = instance->GetComponent<CharacterDetails>();
            if (!details) {
                Log::Error("CharacterSelector: the model '" + name + "' has no character record; left out");
                engine::Destroy(instance);
                continue;
            }
            Dress(*instance, *details, status);
        }
        myCharacters.emplace_back(details);
        if (status == Status::Locked) allCharactersUnlocked = false;
    }
    if (allCharactersUnlocked) master.SetAllCharactersAreUnlocked();
}

bool CharacterSelector::IsBuilt(int index) const {
    // A negative index turns into a huge unsigned value, so the single size test rejects it as
    // well.
    const auto i = static_cast<std::size_t>(index);
    return i < myCharacters.size() && myCharacters[i] && !myCharacters[i]->GetComponent<CarouselStandIn>();
}

CharacterDetails* CharacterSelector::BuildCharacter(int index) {
    const auto i = static_cast<std::size_t>(index);
    if (i >= myCharacters.size() || !myCharacters[i]) return nullptr;
    CharacterDetails* standIn = myCharacters[i].get();
    if (!standIn->GetComponent<CarouselStandIn>()) return standIn;
    MasterController* master = MasterController::Instance();
    const std::string name = standIn->ModelName();
    GameObject* model = master ? master->LoadCharacterByName(name) : nullptr;
    CharacterDetails* details = model ? model->GetComponent<CharacterDetails>() : nullptr;
    if (!details) {
        Log::Error("CharacterSelector: the model '" + name + "' could not be built; its stage stays empty");
        if (model) engine::Destroy(model);
        return standIn;
    }
    Dress(*model, *details, standIn->status);
    GameObject& placeholder = standIn->gameObject();
    model->transform().SetParent(placeholder.transform().parent(), false);
    model->transform().SetLocalPosition({0, 0, 0});
    myCharacters[i] = details;
    // The stage list can still be empty or shorter than the roster, as when there are no markers.
    if (i < charactersOnStage.size()) charactersOnStage[i] = model;
    placeholder.SetActive(false);
    engine::Destroy(&placeholder);
    model->SetActive(true);
    return details;
}

void CharacterSelector::LoadStageMarkers() {
    if (!stageCharacters || !stageMarkerPrefab) {
        // With no markers, SortCharacters still orders the list but places nobody, and ApplyShown
        // returns at once.
        Log::Error("CharacterSelector: no stage or stage marker template; the characters stand nowhere");
        return;
    }
    // The markers are the stage's children: the row starts at the stage itself.
    engine::Vec3 p{0, 0, 0};
    for (std::size_t i = 0; i < myCharacters.size(); ++i) {
        GameObject& marker = engine::Instantiate(*stageMarkerPrefab, stageCharacters.get());
        // Kept inactive until its position and the mover's target are set.
        marker.SetActive(false);
        marker.transform().SetLocalPosition(p);
        if (auto* mover = marker.GetComponent<StageMarkerMover>()) {
            mover->moveForwardWhenThisIsNear = cameraRig ? &cameraRig->transform() : nullptr;
            mover->movementEnabled = true;
        }
        stageMarkers.emplace_back(&marker);
        marker.SetActive(true);
        // With the default offset of -1.5 the stages stand at x 0, -1.5, -3 and so on: a higher
        // index means a smaller x.
        p += characterOffset;
    }
}

// Can be run again after statuses change. The selection is found again by its stored name, since
// the old index may now point at someone else.
void CharacterSelector::SortCharacters() {
    const std::string remembered = MasterController::Instance() ? MasterController::Instance()->SelectedCharacterName() : "";
    std::vector<CharacterDetails*> sorted;
    // Dropping the empty references here is what lets the loops below use every entry without a
    // check.
    for (const auto& c : myCharacters)
        if (c) sorted.push_back(c.get());
    std::stable_sort(sorted.begin(), sorted.end(), CharacterDetailsComparer{});
    myCharacters.assign(sorted.begin(), sorted.end());

    // The first character is selected when the remembered name is not in the row.
    selectedCharacterIndex = 0;
    for (std::size_t i = 0; i < myCharacters.size(); ++i)
        if (myCharacters[i]->identifier == remembered) {
            selectedCharacterIndex = static_cast<int>(i);
            break;
        }

    charactersOnStage.clear();
    for (std::size_t i = 0; i < myCharacters.size() && i < stageMarkers.size(); ++i) {
        GameObject& character = myCharacters[i]->gameObject();
        engine::Transform& marker = stageMarkers[i]->transform();
        if (character.activeSelf()) character.SetActive(false);
        engine::Vec3 at = marker.localPosition();
        // The height goes back to zero before the raise below. Markers outlive a sort, so without
        // this a marker at 0.15 would rise to 0.3 on the second sort, or stay raised under a
        // character that needs no raise.
        if (at.y != 0) marker.SetLocalPosition({at.x, 0, at.z});
        if (character.CompareTag("Trinklet")) marker.SetLocalPosition(marker.localPosition() + engine::Vec3(0, 0.15f, 0));
        character.transform().SetParent(&marker, false);
        character.transform().SetLocalPosition({0, 0, 0});
        // Appended in marker order, so the same index serves all three lists.
        charactersOnStage.emplace_back(&character);
        character.SetActive(true);
    }
    // Forgetting the last applied window forces a full pass over the markers, even if the numbers
    // come out the same.
    applied_.reset();
    ApplyShown();
}

CharacterDetails* CharacterSelector::GetSelectedCharacter() const {
    // Null for an empty row, or for an entry whose object is gone.
    if (selectedCharacterIndex < 0 || selectedCharacterIndex >= static_cast<int>(myCharacters.size())) return nullptr;
    return myCharacters[static_cast<std::size_t>(selectedCharacterIndex)].get();
}

std::string CharacterSelector::GetSelectedCharacterName() const {
    return MasterController::Instance() ? MasterController::Instance()->SelectedCharacterName() : std::string();
}

int CharacterSelector::GetSelectableCount() const {
    return static_cast<int>(std::count_if(myCharacters.begin(), myCharacters.end(),
                                          [](const auto& c) { return c && c->Selectable(); }));
}

void CharacterSelector::SetSelectedCharacterByName(const std::string& name) {
    // An empty name changes nothing, whereas an unknown one selects the first character. The
    // camera stays where it is; GoToSelectedCharacter moves it.
    if (myCharacters.empty() || name.empty()) return;
    selectedCharacterIndex = 0;
    for (std::size_t i = 0; i < myCharacters.size(); ++i)
        if (myCharacters[i] && myCharacters[i]->identifier == name) {
            selectedCharacterIndex = static_cast<int>(i);
            break;
        }
    // Built before the selection is stored, so the controller receives the model's own record when
    // the build succeeds.
    BuildCharacter(selectedCharacterIndex);
    if (MasterController* master = MasterController::Instance())
        if (CharacterDetails* selected = GetSelectedCharacter()) master->SetSelectedCharacterName(*selected);
}

void CharacterSelector::GoToSelectedCharacter(std::function<void()> onComplete) {
    const auto index = static_cast<std::size_t>(selectedCharacterIndex);
    // The callback is handed to the camera move alone, so without a rig or a stage object it does
    // not run.
    if (cameraRig && index < charactersOnStage.size() && charactersOnStage[index])
        cameraRig->GoTo(charactersOnStage[index]->transform().position(), 1.0f, false, std::move(onComplete));
    UpdateCharacterUI();
    // Comes after GoTo because the shown window is centred on the destination GoTo has just set.
    ApplyShown();
}

void CharacterSelector::CheckForAllCharactersUnlocked() {
    if (allCharactersUnlocked) return;
    for (const auto& c : myCharacters)
        if (c && c->status == Status::Locked) return;
    allCharactersUnlocked = true;
    if (MasterController* master = MasterController::Instance()) master->SetAllCharactersAreUnlocked();
}

// Relies on the sorted row: with a Available characters in front, indices a to n - 1 are the ones
// to draw from. With 3 Available out of 10, the pick is 3 to 9. A character unlocked since the
// last sort is still inside that range, so no new sort is needed between draws.
CharacterDetails* CharacterSelector::Gatcha() {
    const int n = static_cast<int>(myCharacters.size());
    const int a = static_cast<int>(std::count_if(myCharacters.begin(), myCharacters.end(),
                                                 [](const auto& c) { return c && c->status == Status::Available; }));
    // Also catches an empty row, and keeps the random range from being empty.
    if (a >= n) {
        Log::Error("CharacterSelector: nothing to draw besides the characters every player has");
        return nullptr;
    }
    // The draw reveals what it picks, so the pick is built wherever it stands.
    const int pick = engine::Random::Range(a, n);
    CharacterDetails* picked = myCharacters[static_cast<std::size_t>(pick)].get();
    if (picked && picked->status == Status::Locked) return BuildCharacter(pick);
    Log::Info("Gatch Respin");
    // An owned pick gets one more spin, and that result stands even if it is owned too. With 2
    // Unlocked and 5 Locked and even odds, both spins land on an owned one 4 times in 49.
    return BuildCharacter(engine::Random::Range(a, n));
}

// ---- arrows ---------------------------------------------------------------

void CharacterSelector::Next() {
    // Stopping the earlier repeat first keeps two loops from stepping the row at once.
    if (move) StopCoroutine(move);
    move = StartCoroutine(MoveIE(+1, rightButton));
}

void CharacterSelector::Prev() {
    if (move) StopCoroutine(move);
    move = StartCoroutine(MoveIE(-1, leftButton));
}

void CharacterSelector::CancelMove() {
    if (move) StopCoroutine(move);
    // The handle is emptied because IsMoving tests it.
    move = {};
}

// Steps once immediately, then again after each wait for as long as the button remains the event
// system's selected object. A missing button or event system therefore means a single step. The
// button is taken by value because the coroutine outlives the call that started it.
engine::Routine CharacterSelector::MoveIE(int delta, engine::Ref<GameObject> button) {
    MoveTo(delta);
    co_await engine::WaitForSeconds(moveCharacterWaitTime);
    for (;;) {
        engine::EventSystem* events = engine::EventSystem::current();
        if (!events || !button || events->currentSelectedGameObject() != button.get()) break;
        MoveTo(delta);
        co_await engine::WaitForSeconds(moveCharacterWaitTime);
    }
}

void CharacterSelector::MoveTo(int delta) {
    if (myCharacters.empty()) return;
    // The row does not wrap: in a row of 10, stepping on from index 9 stays at 9.
    selectedCharacterIndex = std::clamp(selectedCharacterIndex + delta, 0, static_cast<int>(myCharacters.size()) - 1);
    GoToSelectedCharacter(nullptr);
    if (MasterController* master = MasterController::Instance())
        if (CharacterDetails* selected = GetSelectedCharacter()) master->SetSelectedCharacterName(*selected);
}

// ---- dragging -------------------------------------------------------------

float CharacterSelector::StageX(int index) const {
    const auto i = static_cast<std::size_t>(index);
    // A world position, comparable with the camera's goal, unlike the local positions the markers
    // are laid out with. A missing stage counts as 0.
    return i < charactersOnStage.size() && charactersOnStage[i] ? charactersOnStage[i]->transform().position().x : 0.0f;
}

void CharacterSelector::OnBeginDrag(engine::PointerEventData&) {
    // OnDrag measures from this start and not from its previous event, so repeated events do not
    // add up.
    if (CharacterDetails* selected = GetSelectedCharacter()) dragStartPosition = selected->transform().position();
    dragStartIndex = selectedCharacterIndex;
}

void CharacterSelector::OnDrag(engine::PointerEventData& eventData) {
    // Protects the division by the offset below and the lookup of the last stage.
    if (charactersOnStage.empty() || characterOffset.x == 0) return;
    const float dx = eventData.position.x - eventData.pressPosition.x;
    // 100 pixels of drag make one world unit.
    const engine::Vec3 target = dragStartPosition + engine::Vec3(dx / 100.0f, 0, 0);
    const float last = StageX(static_cast<int>(charactersOnStage.size()) - 1);
    const float first = StageX(0);
    // The ends are ordered by min and max because the row can run towards negative x, and clamp
    // needs its lower bound first.
    const float x = std::clamp(target.x, std::min(first, last), std::max(first, last));
    // The cast drops the fraction, so a step counts once a full spacing is covered. With the
    // default offset, starting at index 4 (x -6), a 300 pixel drag to the right gives x -3 and 3 /
    // -1.5 = -2 steps, selecting index 2; 200 pixels give -1.33, which is one step back.
    const int steps = static_cast<int>((x - StageX(dragStartIndex)) / characterOffset.x);
    selectedCharacterIndex = std::clamp(dragStartIndex + steps, 0, static_cast<int>(myCharacters.size()) - 1);
    // The camera follows the finger to points between stages; OnEndDrag then settles it on the
    // selected character.
    if (cameraRig) cameraRig->GoTo({x, target.y, target.z}, scrollSpeed, false, nullptr);
    UpdateCharacterUI();
    ApplyShown();
    if (MasterController* master = MasterController::Instance())
        if (CharacterDetails* selected = GetSelectedCharacter()) master->SetSelectedCharacterName(*selected);
}

void CharacterSelector::OnEndDrag(engine::PointerEventData&) {
    if (CharacterDetails* selected = GetSelectedCharacter())
        if (cameraRig) cameraRig->GoTo(selected->transform().position(), scrollSpeed, false, nullptr);
}

// ---- what is shown --------------------------------------------------------

void CharacterSelector::ShowCharacters(bool show) {
    shown_ = show ? Shown::All : Shown::None;
    // HideSelectedCharacter switches a marker off without touching applied_, so a matching window
    // is no proof that the markers are right; the reset makes ApplyShown set them again.
    applied_.reset();
    ApplyShown();
}

void CharacterSelector::ShowSelectedCharacter() {
    shown_ = Shown::SelectedOnly;
    applied_.reset();
    ApplyShown();
}

void CharacterSelector::HideSelectedCharacter() {
    const auto i = static_cast<std::size_t>(selectedCharacterIndex);
    // Bypasses the shown state, so the marker stays off until the window changes or is reset.
    if (i < stageMarkers.size() && stageMarkers[i]) stageMarkers[i]->SetActive(false);
}

bool CharacterSelector::IsStageShown(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return i < stageMarkers.size() && stageMarkers[i] && stageMarkers[i]->activeSelf();
}

void CharacterSelector::LateUpdate() {
    // The camera may have been sent somewhere by a drag between our own calls.
    ApplyShown();
}

// Runs every frame and after each change of selection. It first builds the models in range, then
// touches the markers if the window differs from the one last applied.
void CharacterSelector::ApplyShown() {
    if (stageMarkers.empty()) return;
    // The stage nearest where the camera is headed is the centre of the shown window.
    int centre = selectedCharacterIndex;
    // Distance from the first stage divided by the spacing, rounded to the nearest stage: a goal
    // of x -4.6 with the first stage at 0 and an offset of -1.5 gives 3.07, so stage 3.
    if (cameraRig && characterOffset.x != 0 && !charactersOnStage.empty())
        centre = static_cast<int>(std::lround((cameraRig->destination().x - StageX(0)) / characterOffset.x));
    // The window spans both the camera's goal and the selection. With the goal at 3, the selection
    // at 7 and a range of 5, it runs from -2 to 12; ends beyond the row do no harm to the
    // comparisons below, and the build loop clamps them.
    const int lo = std::min(centre, selectedCharacterIndex) - visibleRange;
    const int hi = std::max(centre, selectedCharacterIndex) + visibleRange;
    // Whether shown or hidden for a page over the row, what is near the camera is built.
    const int last = static_cast<int>(myCharacters.size()) - 1;
    // Placed before the early return, so building does not depend on the window having changed.
    // Characters already built return straight away.
    for (int at = std::max(lo, 0); at <= std::min(hi, last); ++at) BuildCharacter(at);
    // Values the current mode does not use are set to 0, so a camera slide while the row is hidden
    // does not count as a change.
    const ShownWindow window{shown_, shown_ == Shown::All ? lo : 0, shown_ == Shown::All ? hi : 0,
                             shown_ == Shown::SelectedOnly ? selectedCharacterIndex : 0};
    if (applied_ && *applied_ == window) return;
    applied_ = window;
    for (std::size_t i = 0; i < stageMarkers.size(); ++i) {
        if (!stageMarkers[i]) continue;
        const int at = static_cast<int>(i);
        bool show = false;
        switch (shown_) {
        case Shown::All: show = at >= lo && at <= hi; break;
        case Shown::SelectedOnly: show = at == selectedCharacterIndex; break;
        case Shown::None: show = false; break;
        }
        if (stageMarkers[i]->activeSelf() != show) stageMarkers[i]->SetActive(show);
    }
}

void CharacterSelector::UpdateCharacterUI() {
    // The menu's hook replaces the direct call to the overlay, so a hook that is set has to
    // refresh the overlay itself.
    if (menuHooks.updateCharacterUI) menuHooks.updateCharacterUI();
    else if (characterDetailsUI) characterDetailsUI->UpdateCharacterUI();
}

// ---- touch area -----------------------------------------------------------

void CarouselTouchArea::OnBeginDrag(engine::PointerEventData& data) {
    // The carousel is looked up at each event, so the area needs no reference to it and drags are
    // ignored while there is none.
    if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->OnBeginDrag(data);
}
void CarouselTouchArea::OnDrag(engine::PointerEventData& data) {
    if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->OnDrag(data);
}
void CarouselTouchArea::OnEndDrag(engine::PointerEventData& data) {
    if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->OnEndDrag(data);
}
