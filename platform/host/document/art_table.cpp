/*
 * Looks up, adds and removes records by walking from the root to a leaf, taking five bits of the
 * id at each level. Reading leaves the nodes alone, while writing passes each node on the path
 * through own(), so tables sharing the old nodes keep seeing their old contents. The table grows
 * at the root when an id is out of reach, and erasing does not lower it again.
 */
#include "platform/host/document/art_table.h"

namespace qorhost {

// Copying a node also copies its pointers to the children, which raises their use counts; so the
// walk down finds them shared and copies them in turn.
ArtTable::Node& ArtTable::own(std::shared_ptr<Node>& p) {
    if (p.use_count() > 1) p = std::make_shared<Node>(*p);
    return *p;
}

const ArtTable::Record* ArtTable::find(ArtId id) const {
    if (!root_ || !reaches(id)) return nullptr;
    const Node* n = root_.get();
    for (int level = height_;; --level) {
        // With height 1, id 70 (2 * 32 + 6) is slot 2 at level 1 and slot 6 in the leaf.
        const int slot = slotOf(id, level);
        if (!has(n->present, slot)) return nullptr;
        const std::size_t i = indexOf(n->present, slot);
        if (level == 0) return &n->records[i];
        n = n->kids[i].get();
    }
}

ArtTable::Record* ArtTable::findForWrite(ArtId id) {
    // Checked first because ownedRecord() does not test for missing slots, and so that a miss
    // copies no nodes.
    if (!find(id)) return nullptr;
    return ownedRecord(id);
}

ArtTable::Record* ArtTable::ownedRecord(ArtId id) {
    std::shared_ptr<Node>* p = &root_;
    for (int level = height_;; --level) {
        Node& n = own(*p);
        const std::size_t i = indexOf(n.present, slotOf(id, level));
        if (level == 0) return &n.records[i];
        p = &n.kids[i];
    }
}

void ArtTable::set(ArtId id, Record record) {
    if (!root_) root_ = std::make_shared<Node>();
    // Taller until the id is within reach: the old root becomes the first member of a new one.
    while (!reaches(id)) {
        auto up = std::make_shared<Node>();
        // An empty root is dropped rather than hung in slot 0, since a filled slot stands for a
        // child with entries.
        if (root_->present != 0) {
            up->present = 1;
            up->kids.push_back(std::move(root_));
        }
        root_ = std::move(up);
        ++height_;
    }
    std::shared_ptr<Node>* p = &root_;
    for (int level = height_;; --level) {
        Node& n = own(*p);
        const int slot = slotOf(id, level);
        const std::size_t i = indexOf(n.present, slot);
        const bool there = has(n.present, slot);
        if (level == 0) {
            if (there) {
                n.records[i] = std::move(record);
            } else {
                n.present |= std::uint32_t{1} << slot;
                n.records.insert(n.records.begin() + static_cast<std::ptrdiff_t>(i), std::move(record));
                ++size_;
            }
            return;
        }
        if (!there) {
            n.present |= std::uint32_t{1} << slot;
            n.kids.insert(n.kids.begin() + static_cast<std::ptrdiff_t>(i), std::make_shared<Node>());
        }
        p = &n.kids[i];
    }
}

bool ArtTable::erase(ArtId id) {
    if (!find(id)) return false;
    // The path down, each node this table's own; emptied nodes are taken out on the way back up.
    std::shared_ptr<Node>* path[16];
    std::shared_ptr<Node>* p = &root_;
    for (int level = height_;; --level) {
        // These pointers lead into the parents' child lists, which stay unchanged until the way
        // back up reaches them.
        path[level] = p;
        Node& n = own(*p);
        if (level == 0) break;
        p = &n.kids[indexOf(n.present, slotOf(id, level))];
    }
    for (int level = 0; level <= height_; ++level) {
        Node& n = **path[level];
        const int slot = slotOf(id, level);
        const std::size_t i = indexOf(n.present, slot);
        if (level == 0) {
            n.records.erase(n.records.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // A child that still has entries ends the climb: its slot, and those above it, must
            // stay filled.
            if (n.kids[i]->present != 0) break;
            n.kids.erase(n.kids.begin() + static_cast<std::ptrdiff_t>(i));
        }
        n.present &= ~(std::uint32_t{1} << slot);
    }
    --size_;
    return true;
}

}  // namespace qorhost
