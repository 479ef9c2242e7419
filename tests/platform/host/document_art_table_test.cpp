// The document's table of art records: a persistent trie checked against a plain ordered map through random
// additions, replacements and removals at ids of every size, with copies taken along the way that must keep
// what they held and report exactly the ids in which they came to differ.

#include "platform/host/document/art_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

using qorhost::ArtId;
using qorhost::ArtTable;

using Model = std::map<ArtId, ArtTable::Record>;

Model contentsOf(const ArtTable& t) {
    Model out;
    t.forEach([&](ArtId id, const ArtTable::Record& r) {
        EXPECT_TRUE(out.empty() || out.rbegin()->first < id) << "in the order of the ids";
        out.emplace(id, r);
    });
    EXPECT_EQ(out.size(), t.size());
    return out;
}

// The ids whose records differ between two models, by address.
std::vector<ArtId> differing(const Model& a, const Model& b) {
    std::vector<ArtId> out;
    for (const auto& [id, r] : a)
        if (!b.contains(id) || b.at(id) != r) out.push_back(id);
    for (const auto& [id, r] : b)
        if (!a.contains(id)) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ArtId> reported(const ArtTable& a, const ArtTable& b) {
    std::vector<ArtId> out;
    ArtTable::forEachDifference(a, b, [&](ArtId id, const ArtTable::Record* x, const ArtTable::Record* y) {
        EXPECT_TRUE(!x || !y || *x != *y);
        out.push_back(id);
    });
    return out;
}

TEST(ArtTableTest, KeepsWhatAMapKeepsAndCopiesKeepTheirsAndTellTheirDifferences) {
    std::mt19937_64 random(20240611);
    // Ids near one another, as a document's are, and now and then far beyond them, as ids of a long run are.
    const auto anId = [&]() -> ArtId {
        switch (random() % 4) {
            case 0: return 1 + random() % 64;
            case 1: return 1 + random() % 5000;
            case 2: return 1 + random() % 2000000;
            default: return 1 + (random() >> (random() % 64));
        }
    };
    ArtTable table;
    Model model;
    std::vector<std::pair<ArtTable, Model>> copies;
    for (int step = 0; step < 20000; ++step) {
        const ArtId id = anId();
        switch (random() % 5) {
            case 0:
            case 1: {
                auto record = std::make_shared<qorhost::ArtNode>();
                record->id = id;
                table.set(id, record);
                model[id] = record;
                break;
            }
            case 2: {
                ArtTable::Record* r = table.findForWrite(id);
                ASSERT_EQ(r != nullptr, model.contains(id));
                if (r) {
                    *r = std::make_shared<qorhost::ArtNode>(**r);
                    model[id] = *r;
                }
                break;
            }
            case 3:
                EXPECT_EQ(table.erase(id), model.erase(id) == 1);
                break;
            default: {
                const ArtTable::Record* r = table.find(id);
                ASSERT_EQ(r != nullptr, model.contains(id));
                if (r) {
                    EXPECT_EQ(*r, model.at(id));
                }
                break;
            }
        }
        if (step % 997 == 0) copies.emplace_back(table, model);
    }
    EXPECT_EQ(contentsOf(table), model);
    for (const auto& [copy, held] : copies) {
        EXPECT_EQ(contentsOf(copy), held);  // untouched by every change made to the table since
        EXPECT_EQ(reported(copy, table), differing(held, model));
        EXPECT_EQ(reported(table, copy), differing(model, held));
    }
    const ArtTable same = table;
    EXPECT_TRUE(same.sameAs(table));
    EXPECT_TRUE(reported(same, table).empty());
    EXPECT_TRUE(reported(ArtTable(), ArtTable()).empty());
    EXPECT_EQ(reported(ArtTable(), table).size(), model.size());
}

// A change costs the path to its entry: a copy of a large table and a change of one record leave every
// node but that path shared, which the difference walk shows by looking at one record alone.
TEST(ArtTableTest, AChangeCopiesOnlyThePathToItsEntry) {
    ArtTable table;
    for (ArtId id = 1; id <= 40000; ++id) table.set(id, std::make_shared<qorhost::ArtNode>());
    const ArtTable before = table;
    *table.findForWrite(12345) = std::make_shared<qorhost::ArtNode>();
    int looked = 0;
    ArtTable::forEachDifference(before, table, [&](ArtId id, const ArtTable::Record*, const ArtTable::Record*) {
        EXPECT_EQ(id, 12345u);
        ++looked;
    });
    EXPECT_EQ(looked, 1);
    EXPECT_NE(*before.find(12345), *table.find(12345));
    EXPECT_EQ(*before.find(12346), *table.find(12346));
    // A record far from it is held by one node the two tables share, not by a copy of that node.
    EXPECT_EQ(table.find(30000)->use_count(), 1);
    EXPECT_EQ(before.find(12346)->use_count(), 2);  // its neighbour's node was copied
}

}  // namespace
