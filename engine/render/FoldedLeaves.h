#pragma once
// Keeps an inactive object small. While the object is inactive, the plain
// pieces below it are folded into records and their objects freed; when it is
// activated again they are made anew, with the same names, tags, layers,
// places, components and settings, in the same places among their siblings.
//
// A plain piece is an object whose components are only MeshFilters,
// MeshRenderers, BoxColliders and components that fold with their piece (see
// FoldsWithPiece), whose children are all plain pieces, and which nothing
// holds a Ref to (nor to any of its components). Whole plain
// groups fold with their pieces. Pieces something refers to, and everything
// else, stay as they are.
//
// The records of the pieces under one parent are shared, read-only, by every
// folded tree that holds the same pieces under a parent (the many copies of
// one decoration or lane template), so a folded tree costs little more than a
// list of the parents it folded pieces from.
//
// A component that keeps Refs to pieces of its own tree lists them (see
// HoldsPieces): while folded those Refs are null and their pieces fold like
// any other; unfolding points them at the pieces made anew.
//
// Objects and components made anew have new instance ids and come later in the
// engine's creation order than they did.
#include "engine/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// The Refs a component lists for folding, in a fixed order.
class PieceRefs {
public:
    template <class T> void operator()(Ref<T>& ref) {
        Visit(ref.get(), &ref, [](void* slot, Object* target) {
            *static_cast<Ref<T>*>(slot) = target ? static_cast<T*>(target) : nullptr;
        });
    }
    template <class T> void operator()(std::vector<Ref<T>>& refs) {
        for (Ref<T>& ref : refs) (*this)(ref);
    }

protected:
    ~PieceRefs() = default;
    virtual void Visit(Object* target, void* slot, void (*set)(void* slot, Object* target)) = 0;
};

// Mixed into a component whose Refs to pieces below its object would otherwise
// keep those pieces from folding. The same Refs in the same order every time.
class HoldsPieces {
public:
    virtual void ListPieces(PieceRefs& refs) = 0;

protected:
    ~HoldsPieces() = default;
};

// Mixed into a component that can fold with its piece: it writes its settings
// and state, and its maker adds an equal component to the piece made anew and
// sets it from what was written (on an active piece Awake and OnEnable have
// run by then; Start comes later). Refs it keeps to pieces go through HoldsPieces.
class FoldsWithPiece {
public:
    using Maker = Component& (*)(GameObject& object, std::string_view saved);
    // False when it cannot be written down now; its piece then stays.
    virtual bool WriteFolded(std::string& saved) const = 0;
    virtual Maker FoldedMaker() const = 0;

    // Plain values, read back in the order they were written.
    template <class T> static void Write(std::string& saved, const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        saved.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    template <class T> static void Read(std::string_view& saved, T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (saved.size() < sizeof value) return;
        std::memcpy(&value, saved.data(), sizeof value);
        saved.remove_prefix(sizeof value);
    }

protected:
    ~FoldsWithPiece() = default;
};

class FoldedLeaves : public Component {
public:
    // The folded pieces under one parent, as kept by the shared store.
    struct Block;
    // What the Refs its components listed pointed at, as kept by the shared store.
    struct Bindings;

    // Makes the folded pieces again now, active or not (for code about to
    // change the object's pieces while it is inactive).
    void Unfold();
    // Objects folded away now, groups and their pieces alike.
    std::size_t foldedCount() const { return folded_; }

    void OnEnable() override { Unfold(); }
    void OnDisable() override;

    // Distinct blocks of records alive in the current engine's shared store.
    static std::size_t SharedBlockCount();
    // Distinct records of pieces alive there.
    static std::size_t SharedPieceCount();

private:
    void Fold(GameObject& object);
    // A released Ref while folding: bound again at once if its piece stayed.
    struct Held;
    void ReleaseHeldPieces(Bindings& bindings, std::vector<Held>& held);
    void BindKeptPieces(Bindings&& bindings, const std::vector<Held>& held);
    void BindHeldPieces();

    // A place in the tree: sibling indices from this object down, 16 bits each.
    struct Binding {
        enum Kind : std::uint8_t { Holder, Target, Untouched };
        std::uint64_t path = 0;
        std::uint8_t depth = 0;
        std::uint8_t component = 0;  // index among the object's components; kNoComponent: the object
        Kind kind = Untouched;
        std::uint32_t check = 0;  // from the object's name and the component's kind: a moved piece is not taken for another
    };
    // Each holder, then what each of its listed Refs pointed at.
    std::shared_ptr<const Bindings> bindings_;

    // Each parent that lost pieces, with the records of its pieces.
    std::vector<std::pair<Ref<GameObject>, std::shared_ptr<const Block>>> parents_;
    std::size_t folded_ = 0;
};

} // namespace engine
