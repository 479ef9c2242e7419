// How much art comes out once symbol instances are drawn with their definitions. Walked with stacks of its
// own, never by recursion: the art and the symbols may nest as deep as a hostile file makes them.

#include "platform/host/document/document.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace qorhost {

namespace {

constexpr std::uint64_t kEndless = std::numeric_limits<std::uint64_t>::max();

std::uint64_t plus(std::uint64_t a, std::uint64_t b) { return a > kEndless - b ? kEndless : a + b; }

// "1000000" as "1,000,000".
std::string grouped(std::uint64_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string drawnBoundsText(DrawnSize s) {
    if (s.art > kMaxDrawnArt)
        return "draws more than " + grouped(kMaxDrawnArt) + " art objects once its symbol instances are drawn";
    if (s.depth > kMaxDrawnDepth)
        return "nests more than " + grouped(kMaxDrawnDepth) + " deep once its symbol instances are drawn";
    return "draws " + grouped(s.art) + " art objects";
}

namespace {

// The walk of one document: each symbol's own art counted once, then every symbol's drawn size from those
// of the symbols it names.
class DrawnSizes {
public:
    explicit DrawnSizes(const Document& doc) : doc_(doc) {}

    DrawnSize of(const std::vector<ArtId>& arts) {
        const Own own = walk(arts);
        return combine(own);
    }

    DrawnSize ofSymbol(const std::string& name) {
        // Depth first over the symbols named, with a stack: a symbol is sized once all it names are.
        std::vector<std::string> stack{name};
        while (!stack.empty()) {
            const std::string current = stack.back();
            if (sized_.count(current)) {
                stack.pop_back();
                continue;
            }
            const Own& own = ownOf(current);
            if (open_.insert(current).second) {
                bool waiting = false;
                for (const auto& [named, at] : own.instances)
                    if (!sized_.count(named) && !open_.count(named)) {
                        stack.push_back(named);
                        waiting = true;
                    }
                if (waiting) continue;
            }
            // A symbol still open here names one of the symbols being sized: it holds itself.
            sized_[current] = combine(own);
            open_.erase(current);
            stack.pop_back();
        }
        return sized_[name];
    }

private:
    // Art of one tree, counted without what its instances draw: how many, how deep, and the instances with
    // the depth each stands at.
    struct Own {
        std::uint64_t art = 0;
        std::uint64_t depth = 0;
        std::vector<std::pair<std::string, std::uint64_t>> instances;
    };

    Own walk(const std::vector<ArtId>& roots) const {
        Own own;
        std::vector<std::pair<ArtId, std::uint64_t>> stack;
        for (ArtId r : roots) stack.emplace_back(r, 1);
        while (!stack.empty()) {
            const auto [id, depth] = stack.back();
            stack.pop_back();
            const ArtNode* n = doc_.node(id);
            if (!n) continue;
            own.art = plus(own.art, 1);
            own.depth = std::max(own.depth, depth);
            if (n->kind == ArtKind::SymbolInstance) own.instances.emplace_back(n->instance->symbol, depth);
            for (ArtId c : n->children) stack.emplace_back(c, depth + 1);
            if (n->kind == ArtKind::PluginArt)
                for (ArtId g : {n->plugin->editGroup, n->plugin->resultGroup}) stack.emplace_back(g, depth + 1);
        }
        return own;
    }

    const Own& ownOf(const std::string& symbol) {
        auto it = own_.find(symbol);
        if (it != own_.end()) return it->second;
        const ArtId root = doc_.symbolArt(symbol);  // none for a symbol the document lacks: it draws nothing
        return own_.emplace(symbol, root == kNoArt ? Own{} : walk({root})).first->second;
    }

    // The own art plus what each instance draws below the depth it stands at; an instance of a symbol not
    // sized yet is one that holds itself.
    DrawnSize combine(const Own& own) {
        DrawnSize s{own.art, own.depth};
        for (const auto& [named, at] : own.instances) {
            auto it = sized_.find(named);
            if (it == sized_.end()) {
                if (open_.count(named)) return {kEndless, kEndless};
                it = sized_.emplace(named, ofSymbol(named)).first;
            }
            s.art = plus(s.art, it->second.art);
            s.depth = std::max(s.depth, plus(at, it->second.depth));
        }
        return s;
    }

    const Document& doc_;
    std::unordered_map<std::string, Own> own_;
    std::unordered_map<std::string, DrawnSize> sized_;
    std::unordered_set<std::string> open_;
};

}  // namespace

DrawnSize Document::drawnSize(const std::vector<ArtId>& arts) const {
    DrawnSizes sizes(*this);
    return sizes.of(arts);
}

std::vector<std::pair<std::string, DrawnSize>> Document::symbolDrawnSizes() const {
    DrawnSizes sizes(*this);
    std::vector<std::pair<std::string, DrawnSize>> out;
    for (const Symbol& s : content_.symbols.get()) out.emplace_back(s.name, sizes.ofSymbol(s.name));
    return out;
}

}  // namespace qorhost
