/*
 * Walks two documents side by side and gathers a line of text for each difference it finds.
 * Document-wide settings are compared first; then symbols and layers are paired by position, which
 * fills a map from art ids of the first document to those of the second; then the pairs are
 * compared field by field. The map must be complete before dictionaries are looked at, because an
 * art reference counts as equal when it names the paired art, whatever its number. Where member
 * counts differ the walk goes no deeper into those members, so one added art does not show up as a
 * run of mismatched neighbours.
 */
#include "platform/host/io/documents_compare.h"

#include "platform/host/io/native_codes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace qorhost {
namespace {

// Holds references to both documents, so they must outlive it. The map, the pairs and the
// differences only grow, so one Comparer serves one run.
class Comparer {
public:
    Comparer(const Document& a, const Document& b) : a_(a), b_(b) {}

    std::vector<std::string> run() {
        if (a_.rulerUnits() != b_.rulerUnits()) diff("", "ruler units differ");
        if (a_.colorModel() != b_.colorModel()) diff("", "colour models differ");
        if (!(a_.artboard() == b_.artboard())) diff("", "artboards differ");
        if (!(a_.view() == b_.view())) diff("", "views differ");
        if (!(a_.currentStyle() == b_.currentStyle())) diff("", "current path styles differ");
        if (!sameGradients(a_.gradientsInUse(), b_.gradientsInUse())) diff("", "gradients differ");
        if (!(a_.swatches() == b_.swatches())) diff("", "swatches differ");
        // Pair the art first so that references can be followed, then compare.
        if (a_.symbols().size() != b_.symbols().size()) {
            // With unequal counts no symbol art is paired, so dictionary references into a
            // definition later count as references to nothing.
            diff("symbols", "counts differ");
        } else {
            for (std::size_t i = 0; i < a_.symbols().size(); ++i) {
                if (a_.symbols()[i].name != b_.symbols()[i].name) diff(where("symbols", i), "names differ");
                pair(a_.symbols()[i].art, b_.symbols()[i].art, where("symbols", i) + ".art");
            }
        }
        if (a_.layers().size() != b_.layers().size()) {
            diff("layers", "counts differ (" + std::to_string(a_.layers().size()) + " vs " + std::to_string(b_.layers().size()) + ")");
        } else {
            for (std::size_t i = 0; i < a_.layers().size(); ++i) pair(a_.layers()[i], b_.layers()[i], where("layers", i));
            // Gives the position of the current layer, as the ids of two documents cannot be
            // compared. When the current layer is not in the list the result is the layer count,
            // which no real position equals.
            auto index = [](const Document& d) {
                for (std::size_t i = 0; i < d.layers().size(); ++i)
                    if (d.layers()[i] == d.currentLayer()) return i;
                return d.layers().size();
            };
            if (index(a_) != index(b_)) diff("", "current layers differ");
        }
        // Runs only after both walks, so that a reference from the first layer to art in the last
        // one is already in the map. The lookup always finds an entry, since pair() fills map_ and
        // paired_ together.
        for (const auto& [ida, w] : paired_) compareArt(ida, map_[ida], w);
        if (!sameDictionary(a_.documentDictionary(), b_.documentDictionary())) diff("", "document dictionaries differ");
        return diffs_;
    }

private:
    const Document& a_;
    const Document& b_;
    // From art of a_ to its counterpart in b_; art without an entry has none.
    std::map<ArtId, ArtId> map_;
    // The same pairs in walk order with their labels, which fixes the order in which differences
    // are told.
    std::vector<std::pair<ArtId, std::string>> paired_;
    std::vector<std::string> diffs_;

    // What a saved document keeps: the gradients in use, in order.
    static bool sameGradients(const std::vector<const Gradient*>& a, const std::vector<const Gradient*>& b) {
        // The documents hold separate gradient objects, so the gradients are compared and not the
        // pointers. With both ends given, std::equal is also false for lists of unequal length.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Gradient* x, const Gradient* y) { return *x == *y; });
    }
    static std::string where(const std::string& w, std::size_t i) { return w + "[" + std::to_string(i) + "]"; }
    void diff(const std::string& w, const std::string& what) { diffs_.push_back(w.empty() ? what : w + ": " + what); }

    // Members with isolation containers seen through.
    static std::vector<ArtId> childrenOf(const Document& d, ArtId id) {
        // A container's members take its place in the order, at any depth: A, container(B, C), D
        // gives A, B, C, D. So a document in isolation mode pairs with one that has left it.
        std::vector<ArtId> out;
        for (ArtId c : d.children(id)) {
            const ArtNode* n = d.node(c);
            if (n && n->isolationContainer) {
                for (ArtId cc : childrenOf(d, c)) out.push_back(cc);
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    void pair(ArtId a, ArtId b, const std::string& w) {
        const ArtNode* na = a_.node(a);
        const ArtNode* nb = b_.node(b);
        // Missing on both sides is no difference; missing on one side is told here, and nothing
        // below it is visited.
        if (!na || !nb) {
            if (na || nb) diff(w, "art on one side only");
            return;
        }
        map_[a] = b;
        // The name is added for the reader only. Paths of members are built from w, so they stay
        // in the form layers[0].children[1].
        std::string label = w + (na->name.empty() ? "" : " (\"" + na->name + "\")");
        paired_.emplace_back(a, label);
        auto ka = childrenOf(a_, a), kb = childrenOf(b_, b);
        if (ka.size() != kb.size()) {
            diff(label, "member counts differ (" + std::to_string(ka.size()) + " vs " + std::to_string(kb.size()) + ")");
        } else {
            for (std::size_t i = 0; i < ka.size(); ++i) pair(ka[i], kb[i], where(w + ".children", i));
        }
        if (na->kind == ArtKind::PluginArt && nb->kind == ArtKind::PluginArt) {
            pair(na->plugin->editGroup, nb->plugin->editGroup, w + ".editGroup");
            pair(na->plugin->resultGroup, nb->plugin->resultGroup, w + ".resultGroup");
        }
    }

    bool sameValue(const DictValue& x, const DictValue& y) const {
        if (x.type() != y.type()) return false;
        switch (x.type()) {
            case EntryType::Real: {
                double p = *x.real(), q = *y.real();
                // NaN is unequal to itself, so two stored NaN values need a test of their own.
                return p == q || (std::isnan(p) && std::isnan(q));
            }
            case EntryType::Art: {
                // If art 5 was paired with art 9, a reference to 5 equals only a reference to 9. A
                // reference to unpaired art is expected to be empty, and then a reference to art
                // that does not exist in b_ matches as well.
                auto it = map_.find(*x.art());
                ArtId expected = it == map_.end() ? kNoArt : it->second;
                return expected == *y.art() || (expected == kNoArt && !b_.exists(*y.art()));
            }
            case EntryType::Array: {
                const auto& p = x.array()->items();
                const auto& q = y.array()->items();
                if (p.size() != q.size()) return false;
                // Items go through sameValue and not ==, so that references nested in lists also
                // follow the map.
                for (std::size_t i = 0; i < p.size(); ++i)
                    if (!sameValue(p[i], q[i])) return false;
                return true;
            }
            case EntryType::Dictionary: return sameDictionary(*x.dictionary(), *y.dictionary());
            default: return x == y;
        }
    }

    bool sameDictionary(const Dictionary& x, const Dictionary& y) const {
        if (x.size() != y.size()) return false;
        // Entries are compared by position: the same keys in another order are a difference.
        for (std::size_t i = 0; i < x.entries().size(); ++i) {
            const auto& [kx, vx] = x.entries()[i];
            const auto& [ky, vy] = y.entries()[i];
            if (kx != ky || !sameValue(vx, vy)) return false;
        }
        return true;
    }

    // Both ids must exist, which holds for the recorded pairs because pair() records none with a
    // missing side.
    void compareArt(ArtId a, ArtId b, const std::string& w) {
        const ArtNode& x = *a_.node(a);
        const ArtNode& y = *b_.node(b);
        if (x.kind != y.kind || x.isLayer != y.isLayer) {
            diff(w, std::string("kinds differ (") + artKindName(x.kind) + " vs " + artKindName(y.kind) + ")");
            // The fields below depend on the kind, so comparing them across kinds would only add
            // noise.
            return;
        }
        if (x.name != y.name) diff(w, "names differ (\"" + x.name + "\" vs \"" + y.name + "\")");
        // Differences in attribute bits outside this set are not told.
        constexpr std::uint32_t kFlags = attr::Selected | attr::Locked | attr::Hidden | attr::ClipMask | attr::FullySelected;
        if ((a_.attributes(a) & kFlags) != (b_.attributes(b) & kFlags)) {
            std::ostringstream s;
            s << "attributes differ (0x" << std::hex << (a_.attributes(a) & kFlags) << " vs 0x" << (b_.attributes(b) & kFlags) << ")";
            diff(w, s.str());
        }
        if (x.groupClipped != y.groupClipped) diff(w, "clipping differs");
        if (x.centerPointVisible != y.centerPointVisible) diff(w, "centre point visibility differs");
        if (x.tags != y.tags) diff(w, "tags differ");
        if (!sameDictionary(x.dictionary, y.dictionary)) diff(w, "dictionaries differ");
        switch (x.kind) {
            case ArtKind::Path:
                if (x.path.segments != y.path.segments) diff(w, "segment points differ");
                if (x.path.closed != y.path.closed) diff(w, "closed flags differ");
                if (x.path.selection != y.path.selection) diff(w, "segment selections differ");
                if (!(x.path.style.get() == y.path.style.get())) diff(w, "styles differ");
                if (x.path.widthProfile.get() != y.path.widthProfile.get()) diff(w, "width profiles differ");
                break;
            case ArtKind::Text:
                if (!(x.text == y.text)) diff(w, "texts differ");
                break;
            case ArtKind::Raster:
            case ArtKind::Placed:
                if (!(x.placed == y.placed)) diff(w, "placed images differ");
                break;
            case ArtKind::SymbolInstance:
                if (!(x.instance == y.instance)) diff(w, "symbol instances differ");
                break;
            case ArtKind::PluginArt:
                // Only the plug-in art's own fields are compared here; its edit and result groups
                // were paired separately and get their own comparison.
                if (x.plugin->pluginGroup != y.plugin->pluginGroup) diff(w, "plug-in groups differ");
                if (x.plugin->dirty != y.plugin->dirty) diff(w, "dirty flags differ");
                break;
            default: break;
        }
    }
};

}  // namespace

std::vector<std::string> compareDocuments(const Document& expected, const Document& actual) {
    return Comparer(expected, actual).run();
}

}  // namespace qorhost
