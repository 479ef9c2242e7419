#pragma once
// The art records of a document by id, kept as a persistent trie of 32-way nodes over the id's bits: a copy
// of the table shares every node with the original, and a change copies only the nodes on the path to the
// entry it changes (a node no other table shares is changed in place). So a copy of the whole table costs a
// pointer, whatever its size, and the entries in which two tables differ are found by walking only the nodes
// they do not share: what an undo step keeps, compares and brings back is what it changed.
//
// The records themselves are shared the same way (Document copies a record before it writes to one that
// another table still holds).

#include "platform/host/document/art_node.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qorhost {

class ArtTable {
public:
    using Record = std::shared_ptr<ArtNode>;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The record kept for an id; nullptr when there is none.
    const Record* find(ArtId id) const;
    // The same, for replacing the record: the nodes on its path become this table's own first. The pointer
    // holds until the table next changes.
    Record* findForWrite(ArtId id);
    // The same for an id the table is known to hold.
    Record* ownedRecord(ArtId id);
    // Adds the record, or replaces the one kept for its id.
    void set(ArtId id, Record record);
    bool erase(ArtId id);
    // f(id, record) for every entry, in the order of the ids.
    template <class F>
    void forEach(F&& f) const {
        if (root_) forEachIn(*root_, height_, 0, f);
    }
    // Whether the two tables are one: neither changed since one was copied from the other.
    bool sameAs(const ArtTable& o) const { return root_ == o.root_ && height_ == o.height_; }
    // f(id, inA, inB) for every id whose record is not the same record (by address) in both tables, in the
    // order of the ids; nullptr where a table has no record for it. Costs what the two do not share.
    template <class F>
    static void forEachDifference(const ArtTable& a, const ArtTable& b, F&& f) {
        const int level = a.height_ > b.height_ ? a.height_ : b.height_;
        differences(Ref{a.root_.get(), a.height_}, Ref{b.root_.get(), b.height_}, level, 0, f);
    }

private:
    static constexpr int kBits = 5;
    static constexpr ArtId kSlotMask = (ArtId{1} << kBits) - 1;

    struct Node {
        std::uint32_t present = 0;                // which of the 32 slots are filled
        std::vector<std::shared_ptr<Node>> kids;  // above the leaves: one per filled slot, in slot order
        std::vector<Record> records;              // a leaf: one per filled slot, in slot order
    };
    // A node standing at a level: a lower node stands in for the chain of nodes above it that hold only it,
    // in their slot 0 (the table grows upward as ids outgrow it).
    struct Ref {
        const Node* node;
        int level;
    };

    static int slotOf(ArtId id, int level) { return static_cast<int>((id >> (kBits * level)) & kSlotMask); }
    // Where a slot's entry stands among the filled ones: the filled slots below it, counted in a few
    // instructions (the library's count is a call where the processor is not known to count bits itself).
    static std::size_t indexOf(std::uint32_t present, int slot) {
        std::uint32_t v = present & ((std::uint32_t{1} << slot) - 1);
        v = v - ((v >> 1) & 0x55555555u);
        v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
        return static_cast<std::size_t>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
    }
    static bool has(std::uint32_t present, int slot) { return (present >> slot) & 1u; }
    // Whether an id lies within the table's reach at its height.
    bool reaches(ArtId id) const {
        const int bits = kBits * (height_ + 1);
        return bits >= 64 || (id >> bits) == 0;
    }
    // The node itself when this table alone holds it; otherwise a copy put in its place.
    static Node& own(std::shared_ptr<Node>& p);

    template <class F>
    static void forEachIn(const Node& n, int level, ArtId base, F& f) {
        for (std::uint32_t bits = n.present; bits; bits &= bits - 1) {
            const int slot = std::countr_zero(bits);
            const std::size_t i = indexOf(n.present, slot);
            const ArtId id = base | (static_cast<ArtId>(slot) << (kBits * level));
            if (level == 0) f(id, n.records[i]);
            else forEachIn(*n.kids[i], level - 1, id, f);
        }
    }

    // The slots filled in what a reference stands for at a level, and the reference one level down.
    static std::uint32_t presentAt(Ref r, int level) {
        if (!r.node) return 0;
        return r.level == level ? r.node->present : 1u;
    }
    static Ref childAt(Ref r, int level, int slot) {
        if (!r.node) return {nullptr, 0};
        if (r.level < level) return slot == 0 ? r : Ref{nullptr, 0};
        if (!has(r.node->present, slot)) return {nullptr, 0};
        return {r.node->kids[indexOf(r.node->present, slot)].get(), level - 1};
    }
    static const Record* recordAt(Ref r, int slot) {
        if (!r.node || !has(r.node->present, slot)) return nullptr;
        return &r.node->records[indexOf(r.node->present, slot)];
    }

    template <class F>
    static void differences(Ref a, Ref b, int level, ArtId base, F& f) {
        if (a.node == b.node && (a.level == b.level || !a.node)) return;
        const std::uint32_t slots = presentAt(a, level) | presentAt(b, level);
        for (std::uint32_t bits = slots; bits; bits &= bits - 1) {
            const int slot = std::countr_zero(bits);
            const ArtId id = base | (static_cast<ArtId>(slot) << (kBits * level));
            if (level == 0) {
                const Record* ra = recordAt(a, slot);
                const Record* rb = recordAt(b, slot);
                if (!ra || !rb || *ra != *rb) f(id, ra, rb);
            } else {
                differences(childAt(a, level, slot), childAt(b, level, slot), level - 1, id, f);
            }
        }
    }

    std::shared_ptr<Node> root_;
    int height_ = 0;  // the root's level: 0 when the root is a leaf
    std::size_t size_ = 0;
};

}  // namespace qorhost
