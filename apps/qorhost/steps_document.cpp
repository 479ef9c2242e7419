// Steps on documents: new, open, save, export and selection by name.

#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/io/document_files.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qorhost::app {
namespace {

// "beside": true keeps the documents already open (the host starts for it).
bool beside(const nlohmann::json& step) {
    if (!step.contains("beside")) return false;
    if (!step["beside"].is_boolean()) throw StepError("\"beside\" must be true or false");
    return step["beside"].get<bool>();
}

// "Untitled-N" with the first N no open document has.
std::string untitled(RunContext& ctx, bool besideOthers) {
    if (!besideOthers) return "Untitled-1";
    const std::vector<std::string> open = ctx.session().documentTitles();
    for (int n = 1;; ++n) {
        const std::string t = "Untitled-" + std::to_string(n);
        if (std::find(open.begin(), open.end(), t) == open.end()) return t;
    }
}

void newDocument(RunContext& ctx, const nlohmann::json& step) {
    const bool keep = beside(step);
    auto doc = std::make_unique<Document>(step.contains("title") ? textField(step, "title") : untitled(ctx, keep));
    if (step.contains("width") || step.contains("height")) {
        auto size = [&](const char* key) {
            if (!step.contains(key) || !step[key].is_number()) throw StepError(std::string("\"") + key + "\" must be a number");
            return step[key].get<double>();
        };
        if (!doc->setArtboard({0, 0, size("width"), size("height")})) throw StepError("the artboard size must be above 0");
    }
    if (keep) ctx.addDocumentBeside(std::move(doc));
    else ctx.replaceDocument(std::move(doc));
}

void openDocument(RunContext& ctx, const nlohmann::json& step) {
    // Read into a new document; the open one is replaced only when this worked.
    const bool keep = beside(step);
    OpenResult r = openDocumentFile(ctx.input(step));
    for (const std::string& w : r.warnings) ctx.warn(w);
    if (keep) ctx.addDocumentBeside(std::move(r.doc));
    else ctx.replaceDocument(std::move(r.doc));
}

void saveDocument(RunContext& ctx, const nlohmann::json& step) {
    Document& doc = ctx.document();
    std::filesystem::path path = ctx.output(step);
    if (formatOf(path) != DocumentFormat::Native) throw StepError("save writes the native form: use a .json or .qor name");
    saveDocumentFile(doc, path);
    doc.setFilePath(path.string());
    doc.setModified(false);
    ctx.out() << "wrote " << path.string() << "\n";
}

// The visible bounds of everything drawn in the visible layers, with a margin; none for an empty drawing.
std::optional<hdi::core::ArtboardRect> drawingBounds(const Document& doc, double margin) {
    std::optional<hdi::core::ArtboardRect> all;
    for (ArtId layer : doc.layers()) {
        if (doc.isHidden(layer)) continue;
        for (ArtId art : doc.children(layer)) {
            if (doc.isHidden(art)) continue;
            const auto b = doc.bounds(art, BoundsKind::Visible);
            if (!b) continue;
            const hdi::core::ArtboardRect r = b->normalized();
            if (!all) {
                all = r;
                continue;
            }
            all->left = std::min(all->left, r.left);
            all->top = std::min(all->top, r.top);
            all->right = std::max(all->right, r.right);
            all->bottom = std::max(all->bottom, r.bottom);
        }
    }
    if (all) *all = {all->left - margin, all->top - margin, all->right + margin, all->bottom + margin};
    return all;
}

// The PNG's pixels a point: "scale" of an export, 1 when not given; bounded so that a picture of a whole
// drawing stays within what the renderer draws.
constexpr double kMaxPngScale = 16;
constexpr double kMaxPngPixels = 32000;

double pngScale(const nlohmann::json& step) {
    if (!step.contains("scale")) return 1;
    if (!step.contains("png")) throw StepError("\"scale\" is the PNG's pixels a point: give \"png\" as well");
    const nlohmann::json& v = step["scale"];
    if (!v.is_number() || !(v.get<double>() > 0) || v.get<double>() > kMaxPngScale)
        throw StepError("\"scale\" must be a number above 0 and at most 16 (the PNG's pixels a point)");
    return v.get<double>();
}

void exportDocument(RunContext& ctx, const nlohmann::json& step) {
    Document& doc = ctx.document();
    std::filesystem::path path = ctx.output(step);
    if (formatOf(path) != DocumentFormat::Svg) throw StepError("export writes SVG: use a .svg name");
    const double scale = pngScale(step);
    // "bounds": "drawing" exports the area the drawing covers (with a 10 pt margin) instead of the artboard,
    // as editors export the drawing area; the document keeps its artboard.
    std::string area = "artboard";
    if (step.contains("bounds")) area = textField(step, "bounds");
    if (area != "artboard" && area != "drawing") throw StepError("\"bounds\" must be \"artboard\" or \"drawing\"");
    const hdi::core::ArtboardRect artboard = doc.artboard();
    const auto drawing = area == "drawing" ? drawingBounds(doc, 10) : std::nullopt;
    const hdi::core::ArtboardRect shown = (drawing ? *drawing : artboard).normalized();
    if (step.contains("png") && std::max(shown.width(), shown.height()) * scale > kMaxPngPixels)
        throw StepError("the PNG would be " + std::to_string(static_cast<long>(std::ceil(shown.width() * scale))) + " x " +
                        std::to_string(static_cast<long>(std::ceil(shown.height() * scale))) +
                        " pixels, more than 32000 on a side: give a smaller \"scale\"");
    if (drawing) doc.setArtboard(*drawing);
    try {
        for (const std::string& w : exportSvgFile(doc, path)) ctx.warn(w);
    } catch (...) {
        doc.setArtboard(artboard);
        throw;
    }
    doc.setArtboard(artboard);
    ctx.out() << "wrote " << path.string() << "\n";
    if (!step.contains("png")) return;
    std::filesystem::path png = ctx.output(step, "png");
    if (!findRsvgConvert()) {
        ctx.warn("rsvg-convert is not installed: " + png.filename().string() + " not rendered");
        return;
    }
    renderPng(path, png, scale);
    ctx.out() << "wrote " << png.string() << "\n";
}

// A click changes the selection as one event: the plug-in hears of it at once.
void deliverSelection(RunContext& ctx) {
    if (ctx.hasSession()) ctx.session().flush();
}

// Why a user cannot select the art: it, or the group or layer it lies in, is locked or hidden.
std::string whyNotSelectable(const Document& doc, ArtId art) {
    for (ArtId x = art; x != kNoArt; x = doc.parent(x)) {
        const bool locked = doc.isLocked(x), hidden = doc.isHidden(x);
        if (!locked && !hidden) continue;
        const std::string state = locked && hidden ? "locked and hidden" : locked ? "locked" : "hidden";
        if (x == art) return "it is " + state;
        const std::string what = doc.isLayer(x) ? "layer" : doc.kind(x) == ArtKind::CompoundPath ? "compound path" : "group";
        return "it lies in the " + state + " " + what + " \"" + doc.name(x) + "\"";
    }
    return "it cannot be selected";
}

void selectByName(RunContext& ctx, const nlohmann::json& step) {
    Document& doc = ctx.document();
    std::string name = textField(step, "name");
    std::vector<ArtId> found = doc.findByName(name);
    if (found.empty()) throw StepError("no art named \"" + name + "\"");
    // As a user cannot click locked or hidden art, such art is refused and the selection stays as it was.
    std::vector<ArtId> selectable;
    for (ArtId id : found)
        if (doc.isEditable(id)) selectable.push_back(id);
    if (selectable.empty()) throw StepError("cannot select \"" + name + "\": " + whyNotSelectable(doc, found.front()));
    if (!(step.contains("add") && step["add"].is_boolean() && step["add"].get<bool>())) doc.deselectAll();
    for (ArtId id : selectable) doc.select(id);
    deliverSelection(ctx);
}

}  // namespace

void registerDocumentSteps(StepTable& table) {
    table.add("new", {"title", "width", "height", "beside"}, newDocument);
    table.add("open", {"file", "from", "beside"}, openDocument);
    table.add("save", {"file"}, saveDocument);
    table.add("export", {"file", "bounds", "png", "scale"}, exportDocument);
    table.add("select", {"name", "add"}, selectByName);
    table.add("select-all", {}, [](RunContext& ctx, const nlohmann::json&) {
        ctx.document().selectAll();
        deliverSelection(ctx);
    });
    table.add("deselect-all", {}, [](RunContext& ctx, const nlohmann::json&) {
        ctx.document().deselectAll();
        deliverSelection(ctx);
    });
}

}  // namespace qorhost::app
